// The pages of a VAT instalment as a window's run of the instalment generator shows them: the instalment pages
// previewed with their filling window bound to TMP_REGROUP (what is typed is what is stored), or printed; the
// 3519 refund request opened from the page's refund button; a linked document's button; and, as the filling
// window closes, the payment entry on the treasury journal the user chooses (the chart of accounts' bank
// accounts when that journal has none). A run reopened only to preview shows the pages without their filling
// window. Qt 6 Widgets, main thread.
#pragma once

#include <memory>

class QWidget;

namespace kel {

class TGenerationAcompteTVA;
class TPrevisualisation;
class TModificationFDP;
class TFormPrev;
class TCChampDynamique;

class TApercusAcompteTVA {
public:
  explicit TApercusAcompteTVA(QWidget* Parent = nullptr);
  ~TApercusAcompteTVA();
  TApercusAcompteTVA(const TApercusAcompteTVA&) = delete;
  TApercusAcompteTVA& operator=(const TApercusAcompteTVA&) = delete;

  // The generator's pages, journal and account choices given to these windows; the object outlives the run.
  void Brancher(TGenerationAcompteTVA& Generation);

  TPrevisualisation& Previsualisation() { return *FPrevisualisation; }
  TPrevisualisation& PrevisualisationRemb() { return *FPrevisualisationRemb; }
  TModificationFDP& ModificationFDPAcompte() { return *FModificationFDPAcompte; }
  TModificationFDP& ModificationFDPRemb() { return *FModificationFDPRemb; }

private:
  void AfficherPages(TGenerationAcompteTVA& Generation);
  void EvaluerDynas(TFormPrev& Moniteur, TCChampDynamique& Champ);
  void ClickBoutonsAcompte(const std::string& Action);
  void Rembourser();

  QWidget* FParent;
  std::unique_ptr<TPrevisualisation> FPrevisualisation, FPrevisualisationRemb;
  std::unique_ptr<TModificationFDP> FModificationFDPAcompte, FModificationFDPRemb;
  // The run whose pages are shown, while they are.
  TGenerationAcompteTVA* FGeneration = nullptr;
};

}  // namespace kel
