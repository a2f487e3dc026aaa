// Test program of the Qt back-ends: one QGuiApplication on the offscreen platform, as a batch program that
// writes PDFs makes it, created before the tests run.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/NombresC.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing::InitGoogleTest(&argc, argv);
  QGuiApplication application(argc, argv);
  kel::GarderNombresC();
  return RUN_ALL_TESTS();
}
