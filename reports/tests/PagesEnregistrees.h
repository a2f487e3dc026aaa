// The pages a banded report prepares, each on a canvas that writes its calls down, with the size asked for
// each page and the texts drawn on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/tests/CanevasEnregistreur.h"

namespace kel::test {

class PagesEnregistrees : public IPagesQuickRep {
public:
  std::vector<CanevasEnregistreur> Pages;
  std::vector<std::pair<int32_t, int32_t>> Tailles;
  ICanevas& DebuterPage(int32_t Largeur, int32_t Hauteur) override {
    Pages.emplace_back();
    Tailles.emplace_back(Largeur, Hauteur);
    return Pages.back();
  }
  void FinirPage() override {}
  // The texts of a page in drawing order, each from its opening quote.
  std::vector<std::string> Textes(size_t Page) const {
    std::vector<std::string> t;
    for (const std::string& a : Pages[Page].Filtrer("texte ")) t.push_back(a.substr(a.find('\'')));
    return t;
  }
};

}  // namespace kel::test
