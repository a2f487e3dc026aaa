// The analytic ledger's prints over the work table TMP_GL_ANA (GrandLivreAna.h): by account then section
// ("Grand-livre analytique": class, account and section groups) or by section then account ("Grand-livre
// analytique par section": level-1 and level-1-2 groups when the dossier has those levels, section and
// account groups); the running balance from zero in each innermost group, the lettering mark with "*" for a
// group holding a line of N+1 and "p" for a partial one, the footers' sums and their balance, the grand total
// "Total cumulé". The header tells the period, the currency and the sections chosen. No window.
#pragma once

#include <memory>
#include <string>

#include "accounting/analytic/BandesAnalytiques.h"
#include "accounting/analytic/GrandLivreAna.h"

namespace kel {


// The header's section line: "Toutes sections", or level by level "<level name> : <choice>" (or
// "<level name> : Toutes sections") joined by "/"; with the chosen section's label in parentheses after it,
// or on a second line (Suite) when both pass 77 characters.
void LigneSectionsGrandLivreAna(const TSelectionGrandLivreAna& Selection, std::string& Ligne, std::string& Suite,
                                bool ParSection = false);

class TRapportGrandLivreAna final : public TRapportAna {
public:
  explicit TRapportGrandLivreAna(bool ParSection);
  ~TRapportGrandLivreAna() override;

  // The work table read again in its sort order, for the selection it was built from: whether it has rows.
  bool Lire(const TSelectionGrandLivreAna& Selection);
  // The ledger as the spreadsheet file: the header's title, period and section lines, the column titles,
  // each group's heading, the rows with their running balance (two decimals), and each group's total when it
  // closes (the innermost group's with two decimals, the others in their shortest form).
  void RemplirCSV(TQRExportCSV& Export) override;

private:
  struct TEtat;
  std::unique_ptr<TEtat> FEtat;
};

}  // namespace kel
