// Returns 0 at once, leaving only process start and exit to time.
int main() {}
