// The two prints of the margin analysis, over the work tables its preparation leaves (AnalyseMarges.h): by
// item (TMP_MARGE: sales, margin and the rates of the three years, then the print's totals against the
// accounting's and their difference) and in detail (TMP_MARGE_DET: per item and category the accounts of the
// three years with their totals, then the item's margin, rate and coefficient). Main thread.
#pragma once

#include <memory>

namespace kel {

class TAnalyseMarges;
class TQuickRep;

class TFormEditionMargePoste {
public:
  // Analyse: the preparation whose dates and accounting totals the print shows.
  explicit TFormEditionMargePoste(const TAnalyseMarges& Analyse);
  ~TFormEditionMargePoste();
  TFormEditionMargePoste(const TFormEditionMargePoste&) = delete;
  TFormEditionMargePoste& operator=(const TFormEditionMargePoste&) = delete;

  TQuickRep& QuickRepMargePoste();
  // Whether the work table holds a row to print.
  bool LancerEdition() const;

private:
  struct TDonnees;
  std::unique_ptr<TDonnees> F;
};

class TFormEditionMargeDetail {
public:
  explicit TFormEditionMargeDetail(const TAnalyseMarges& Analyse);
  ~TFormEditionMargeDetail();
  TFormEditionMargeDetail(const TFormEditionMargeDetail&) = delete;
  TFormEditionMargeDetail& operator=(const TFormEditionMargeDetail&) = delete;

  TQuickRep& QuickRepMargeDetail();
  bool LancerEdition() const;

private:
  struct TDonnees;
  std::unique_ptr<TDonnees> F;
};

}  // namespace kel
