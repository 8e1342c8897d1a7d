// A full disk for the store's tests: SQLite's default file system wrapped so that, while
// the disk is full, every write to a file fails as a full disk fails it (SQLITE_FULL). It
// is SQLite's default for the fixture's lifetime, so the store opens through it unchanged.
// Open and close every store inside that lifetime.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace curbside::testing_disk {

class FullDisk {
 public:
  FullDisk() {
    sqlite3_initialize();
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_) throw std::runtime_error("no default SQLite file system");
    vfs_ = *real_;
    vfs_.zName = "full-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.xOpen = &open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FullDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
    full_ = false;
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  /// From now on writes fail (true) or reach the disk again (false).
  void fill(bool full) { full_ = full; }

 private:
  // Our file, with the real one right behind it in the same allocation.
  struct alignas(8) File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->base.pMethods = nullptr;
    const int rc = real_->xOpen(real_, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
      if (file->real->pMethods) file->real->pMethods->xClose(file->real);
      return rc;
    }
    file->base.pMethods = &methods_;
    return rc;
  }

  // Every call but a write passes straight through.
  static int write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    if (full_) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), data, n, at);
  }

  static constexpr sqlite3_io_methods methods_ = {
      3,
      [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
      [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        return real(f)->pMethods->xRead(real(f), out, n, at);
      },
      &write,
      [](sqlite3_file* f, sqlite3_int64 size) {
        return real(f)->pMethods->xTruncate(real(f), size);
      },
      [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
      [](sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
      },
      [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
      [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
      [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
      [](sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
      },
      [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
      [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
      [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
      },
      [](sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
      },
      [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
      [](sqlite3_file* f, int deleteFlag) {
        return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
      },
      [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return real(f)->pMethods->xFetch(real(f), at, n, out);
      },
      [](sqlite3_file* f, sqlite3_int64 at, void* p) {
        return real(f)->pMethods->xUnfetch(real(f), at, p);
      },
  };

  static inline sqlite3_vfs* real_ = nullptr;
  static inline std::atomic<bool> full_{false};
  sqlite3_vfs vfs_{};
};

}  // namespace curbside::testing_disk
