// The booklet preview's modal run in the screen's tests: Action acts in it, then the preview closes.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "ui/KELModal.h"

namespace kel::test {

inline void DansLApercu(std::function<void()> Action) {
  struct TOperateur : IExecuteurModal {
    std::function<void()> Action;
    int Executer(IFormeModale&) override {
      Action();
      return 2;
    }
  };
  auto operateur = std::make_shared<TOperateur>();
  operateur->Action = std::move(Action);
  KELModal::DefinirExecuteur(operateur);
}

}  // namespace kel::test
