// Test program of the print-support parts: one QApplication on the offscreen platform for the process.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/NombresC.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  kel::GarderNombresC();
  return RUN_ALL_TESTS();
}
