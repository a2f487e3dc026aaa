// "Edition des lignes de relevé sans compte" (TFormKELBanqueEditionRelSansCompte) and its choice window
// "Edition des lignes de relevé sans comptes renseignés" (TFormKELBanqueChoixEditionNonAffecte): for the open
// dossier, the statement lines with an amount and no account, grouped by bank account with their expense and
// receipt totals. The lines go through the work table TMP_KELBANK_NON_AFFECT of DB_TEMP, rebuilt by every
// Construire; the statements are read by 200 codes per IN list, each code in exactly one list, so that no line
// is listed twice however many statements there are. Main thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/KELTypes.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TKELQuery;
class TBoutonImprimer;

class TFormKELBanqueEditionRelSansCompte : public TFicheBDDEdition {
public:
  explicit TFormKELBanqueEditionRelSansCompte(QWidget* Parent = nullptr);
  ~TFormKELBanqueEditionRelSansCompte() override;

  // Rebuilds the work table for the period and opens the report's rows; whether there is one.
  bool Construire(TDateTime Debut, TDateTime Fin, bool Transferes, bool SansIgnorees);
  void Fermer();
  TQuickRep& Rapport() { return FRapport; }
  Currency TotalDepense, TotalRecette;

private:
  std::string Champ(const char* Nom) const;
  Currency Montant(const char* Nom) const;
  TDateTime Date(const char* Nom) const;

  TQuickRep FRapport;
  std::unique_ptr<TKELQuery> FRequete;
  TQRLabel *FCompte = nullptr, *FPeriode = nullptr, *FTransfert = nullptr, *FDossier = nullptr;
  TQRLabel *FTotalD = nullptr, *FTotalR = nullptr;
};

class TFormKELBanqueChoixEditionNonAffecte : public TKELForm {
  Q_OBJECT
public:
  explicit TFormKELBanqueChoixEditionNonAffecte(QWidget* Parent = nullptr);
  // The edition the window builds and prints (set before showing).
  void SetEdition(TFormKELBanqueEditionRelSansCompte* Edition);

  // The date check and the build; false (message shown) when a date is wrong or nothing is to print.
  bool Preparer();
  // "&Aperçu...": the preview of the rows, or the warning.
  void Apercu();

  QCheckBox* CheckBoxPeriode;
  QLineEdit* MaskEditDebut;
  QLineEdit* MaskEditFin;
  QCheckBox* CheckBoxTransferes;
  QCheckBox* CheckBoxSansIgnorees;
  QPushButton* XPBitBtnApercu;
  TBoutonImprimer* BoutonImprimer;
  QPushButton* XPBitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void CheckBoxPeriodeClick();
  TFormKELBanqueEditionRelSansCompte* FEdition = nullptr;
};

}  // namespace kel
