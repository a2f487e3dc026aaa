// The texts a report lays out, page by page, for the tests of the ledgers' prints: a text's followers on a page
// (the amounts of a total row), and whether a page holds a text; TextesDe lays out a report's pages into it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "reports/U_QRExport.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"

namespace kel::test {

class TTextesEdition : public TQRExportFilter {
public:
  void Start(double, double, const TQRPolice&) override {}
  void NewPage() override { Pages.emplace_back(); }
  void TextOut(double, double, const TQRPolice&, uint32_t, TQRAlignement, const std::string& Text) override {
    Pages.back().push_back(Text);
  }
  void EndPage() override {}
  void Finish() override {}
  std::vector<std::vector<std::string>> Pages;
  // The n texts that follow the first text equal to Texte on the page; none when it is not there.
  std::vector<std::string> Apres(size_t Page, const std::string& Texte, size_t n) const {
    const auto& p = Pages.at(Page);
    const auto it = std::find(p.begin(), p.end(), Texte);
    if (it == p.end()) return {};
    return std::vector<std::string>(it + 1, it + 1 + static_cast<long>(std::min<size_t>(n, static_cast<size_t>(p.end() - it - 1))));
  }
  bool Contient(size_t Page, const std::string& Texte) const {
    const auto& p = Pages.at(Page);
    return std::find(p.begin(), p.end(), Texte) != p.end();
  }
};

// The texts of the report's pages, laid out as the print lays them out.
inline TTextesEdition TextesDe(TQuickRep& Rapport) {
  TTextesEdition filtre;
  TQRPageList pages;
  Rapport.Preparer(pages, &filtre);
  return filtre;
}

}  // namespace kel::test
