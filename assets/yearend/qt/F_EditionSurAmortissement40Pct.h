// "Suramortissement": the follow-up print of the 40 % extra deduction as a report form over its rows
// (assets/yearend/EtatSurAmort40Pct.h), the preview PreparerSuiviSurAmort40Pct hands its rows to, and the
// registered edition TIQREditionSurAmortissement. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "assets/editions/qt/IQREditionDotations.h"
#include "assets/yearend/EtatSurAmort40Pct.h"
#include "data/memtable/MemTable.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFormEditionSurAmortissement40Pct : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionSurAmortissement40Pct(QWidget* Parent = nullptr);
  ~TFormEditionSurAmortissement40Pct() override;
  TMemTable kbmMemTable40PCT;
  TEtatSurAmort40Pct& Etat() { return *FEtat; }
  TQuickRep& QuickReportSurAmortissement40Pct() { return FEtat->QuickRep(); }

private:
  std::unique_ptr<TEtatSurAmort40Pct> FEtat;
};

// The follow-up of one asset or all (empty number), previewed; "Aucun enregistrement pour ces critères." when
// none qualifies. The form lives in the process's form registry.
void AfficherSuiviSurAmort40Pct(const std::string& ImNum);
// The preview the follow-up's rules hand their rows to: the form of those rows, modally.
void InstallerApercuSuiviSurAmort40Pct();

class TIQREditionSurAmortissement : public TIQREditionFicheImmo<TFormEditionSurAmortissement40Pct> {
public:
  explicit TIQREditionSurAmortissement(std::string Lib = "", bool IntegrerListe = false)
      : TIQREditionFicheImmo(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQREditionSurAmortissement"; }
  void Preparer() override;

protected:
  bool ALignes(TFormEditionSurAmortissement40Pct& Edition) override { return !Edition.kbmMemTable40PCT.IsEmpty(); }
  TQuickRep& Rapport(TFormEditionSurAmortissement40Pct& Edition) override {
    return Edition.QuickReportSurAmortissement40Pct();
  }
};

}  // namespace kel
