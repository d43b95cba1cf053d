/* Preloaded into the sanitized test runs: every shared library stays loaded until the process
 * exits. SDL loads the GL driver at each video start and unloads it at each quit; what the
 * driver keeps for its life then lies in memory no loaded module points to any more, and the
 * leak check would blame it on a module it can no longer name. Kept loaded, the driver's memory
 * stays reachable from its own globals, and every frame of a real leak keeps its name. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
