// The print of the business and land tax tool: the choice of the establishments (TFormTP_ChoixEdition, "Choix
// édition taxe professionnelle" or "Choix édition taxe foncière": all or a range, one per page) and the report
// (TFormEditionTaxeProfessionnelle, "Edition de la taxe professionnelle" or "Edition de la taxe foncière") with
// the detail window's figures of both years for each establishment. Reads only. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "yearend/taxepro/TaxePro.h"

namespace kel {

class TFormEditionTaxeProfessionnelle : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionTaxeProfessionnelle(QWidget* Parent = nullptr);
  ~TFormEditionTaxeProfessionnelle() override;
  // The rows of the print and the column titles; one establishment a page with UnParPage.
  void Preparer(const std::vector<TEtablissementTP>& Lignes, const std::string& AnneeN, const std::string& AnneeN_1, bool UnParPage);
  // True when there are rows; the title and function code by TypeORI. diPrevu: the preview, or without rows
  // "Il n'y a aucune donnée à imprimer pour cette sélection."; diImprimante: the output dialog, or without rows
  // "Il n'y a aucune donnée à éditer !"; diNeant: only the answer.
  bool LancerEdition(TDestinationImpression TypeLancement, TCodeORI TypeORI);
  TQuickRep& Rapport() { return FRapport; }

private:
  std::vector<TEtablissementTP> FLignes;
  std::string FAnneeN, FAnneeN_1, FTitre;
  int FLigne = -1;
  TQuickRep FRapport;
};

class TFormTP_ChoixEdition : public TFicheBDD {
  Q_OBJECT
public:
  TFormTP_ChoixEdition(TCodeORI Code, QWidget* Parent = nullptr);
  int ShowModal();
  QCheckBox *CheckBoxEtab, *CheckBoxChoix;
  QLineEdit *EditEtabDeb, *EditEtabFin;
  QPushButton *BitBtnChoixDeb, *BitBtnChoixFin, *BitBtnApercu, *BitBtnFermer;
  // "&Imprimer": the printer choice window, then the range check and the rows, then the report on the printer.
  TBoutonImprimer* BoutonImprimer;
  std::string FEtaCodeDeb, FEtaCodeFin, FAnneeN, FAnneeN_1;

  // "Tous les établissements " ticked or not: the range from the first to the last row, its controls off.
  void CheckBoxEtabClick();
  // A range end set to a stored code (the box shows "#DOS" as the dossier's code).
  void DefinirDebut(const std::string& Code);
  void DefinirFin(const std::string& Code);
  // "&Aperçu...": the range check, the rows, the report's preview.
  void Lancer(TDestinationImpression Destination);
  // How the report goes out (the tests read it instead).
  std::function<void(TFormEditionTaxeProfessionnelle& Edition, TDestinationImpression Destination)> Sortir;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Choisir(bool Debut);
  // The range check, then the rows of the range built under the wait window; false when the range is refused.
  bool Construire(std::vector<TEtablissementTP>& Lignes);
  const TModeTaxePro& FMode;
  // The report form that "&Imprimer" prints.
  std::unique_ptr<TFormEditionTaxeProfessionnelle> FImpression;
};

// The land tax print of every establishment among the prints the program makes without asking ("Taxe foncière").
class TIQRTaxeFonciere : public TIntegrationQR {
public:
  explicit TIQRTaxeFonciere(std::string Lib = "Taxe foncière", bool IntegrerListe = false);
  ~TIQRTaxeFonciere() override;
  std::string ClassName() const override { return "TIQRTaxeFonciere"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return "Edition de la taxe foncière"; }

private:
  std::unique_ptr<TFormEditionTaxeProfessionnelle> FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

// TIQRTaxeFonciere in the program's list of integrated prints.
void EnregistrerEditionsTaxePro();

}  // namespace kel
