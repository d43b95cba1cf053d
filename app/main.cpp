/*
 * Program entry point: hands the command line to RunGame and returns its result.
 */
#include "app/GameApp.h"

int main(int argc, char** argv) {
  return flingblade::RunGame(argc, argv);
}
