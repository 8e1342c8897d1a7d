// The coroutine names the game uses, from whichever header the standard library offers:
// libc++ 13 (the web build's) has them only under <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace curbside::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace curbside::co
#else
#include <experimental/coroutine>
namespace curbside::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace curbside::co
#endif
