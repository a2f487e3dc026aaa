// The margin analysis prints as registered editions, created by name by the document preview and the editions
// catalogue: "TIQRMargePoste" (label "Analyse des marges - Edition des marges par poste") and "TIQRMargeDetail"
// ("Analyse des marges - Edition du détail des marges"). Preparer takes every item from the first code to the
// last, builds the three years' balance and the print's work table without any window; Executer records the
// report's pages (none when no item has an active account). They work on the process's one analysis and print
// forms. Main thread.
#pragma once

#include <string>

#include "accounting/balances/qt/IQRBalances.h"

namespace kel {

class TAnalyseMarges;
class TFormEditionMargeDetail;
class TFormEditionMargePoste;

// The process's analysis and its two print forms, created on first use.
TAnalyseMarges& AnalyseMargesEditions();
TFormEditionMargePoste& FormEditionMargePoste();
TFormEditionMargeDetail& FormEditionMargeDetail();

class TIQRMarges : public TIQRBalance {
public:
  void Preparer() override;
  TQuickRep& QuickRep() const override;
  // Whether the last preparation left a row to print.
  bool DonneesPresentes() const { return FDonnees; }

protected:
  TIQRMarges(std::string Lib, bool IntegrerListe, bool Detail);

private:
  bool FDetail;
  bool FDonnees = false;
};

class TIQRMargePoste : public TIQRMarges {
public:
  static constexpr const char* NomClasse = "TIQRMargePoste";
  explicit TIQRMargePoste(std::string Lib = "Analyse des marges - Edition des marges par poste", bool IntegrerListe = false)
      : TIQRMarges(std::move(Lib), IntegrerListe, false) {}
  std::string ClassName() const override { return NomClasse; }
};

class TIQRMargeDetail : public TIQRMarges {
public:
  static constexpr const char* NomClasse = "TIQRMargeDetail";
  explicit TIQRMargeDetail(std::string Lib = "Analyse des marges - Edition du détail des marges", bool IntegrerListe = false)
      : TIQRMarges(std::move(Lib), IntegrerListe, true) {}
  std::string ClassName() const override { return NomClasse; }
};

}  // namespace kel
