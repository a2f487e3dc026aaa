// The salary-tax lists of a year: the employee list by establishment (TFormTSSignaletique, "Liste des salariés par
// établissement") and the taxable bases by establishment, sector and month (TFormTSSalairesFraisProf, "Bases
// imposables par établissement"), their integrated prints TIQRTSSignaletique and TIQRTSSalairesFraisProf, and the
// selection dialog "taxe sur les salaires - éditions diverses" (TFormTSEditions) that asks the ranges and
// previews or prints. Function code "RTSA". Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

enum TTypeEditionTS { teSalaires, teSignaletique };

// One printed row of a list: its texts by column, bold or not.
struct TRangeeEditionTS {
  std::vector<std::string> Colonnes;
  bool Gras = false;
};

class TFormTSEditionListe : public TFicheBDDEdition {
  Q_OBJECT
public:
  TFormTSEditionListe(QWidget* Parent, TTypeEditionTS Type);
  ~TFormTSEditionListe() override;

  int32_t FExerciceCivil = 0;
  std::string FEtabDeb, FEtabFin, FSalDeb, FSalFin;
  // Reads the rows; with none, the information "Il n'y a aucune donnée à imprimer pour cette sélection." unless
  // diNeant. diPrevu previews, diImprimante prints. True when there are rows.
  bool LancerEdition(TDestinationImpression TypeLancement);
  TQuickRep& Rapport() { return FRapport; }
  const std::vector<TRangeeEditionTS>& Rangees() const { return FRangees; }
  std::string Titre() const;

private:
  void Charger();
  TTypeEditionTS FType;
  std::vector<TRangeeEditionTS> FRangees;
  int FRangee = -1;
  TQuickRep FRapport;
};

class TFormTSSignaletique : public TFormTSEditionListe {
  Q_OBJECT
public:
  explicit TFormTSSignaletique(QWidget* Parent = nullptr) : TFormTSEditionListe(Parent, teSignaletique) {}
};

class TFormTSSalairesFraisProf : public TFormTSEditionListe {
  Q_OBJECT
public:
  explicit TFormTSSalairesFraisProf(QWidget* Parent = nullptr) : TFormTSEditionListe(Parent, teSalaires) {}
};

// The list in the revision prints: the year of the current exercise's start, every establishment and employee.
class TIQRTSListe : public TIntegrationQR {
public:
  TIQRTSListe(TTypeEditionTS Type, std::string Lib = "", bool IntegrerListe = false);
  ~TIQRTSListe() override;
  std::string ClassName() const override { return FType == teSalaires ? "TIQRTSSalairesFraisProf" : "TIQRTSSignaletique"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return FType == teSalaires ? poLandscape : poPortrait; }
  std::string TitreEdition() const override;
  TFormTSEditionListe* Edition() const { return FEdition.get(); }

private:
  TTypeEditionTS FType;
  std::unique_ptr<TFormTSEditionListe> FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

// "taxe sur les salaires - éditions diverses".
class TFormTSEditions : public QDialog {
  Q_OBJECT
public:
  explicit TFormTSEditions(QWidget* Parent = nullptr);
  TTypeEditionTS FTypeEditions = teSignaletique;
  int32_t FAnnee = 0;

  // Prepares the controls for the kind and shows the dialog modally.
  int ShowModal();
  void Initialiser();
  // "Aperçu..." (diPrevu) and "Imprimer..." (diImprimante); false when the ranges were refused.
  bool Lancer(TDestinationImpression Destination);

  QGroupBox *GroupeEtablissements, *GroupeSalaries;
  QCheckBox *CheckEtablissements, *CheckSalaries;
  QLineEdit *EditEtabDeb, *EditEtabFin, *EditSalDeb, *EditSalFin;
  QPushButton *BoutonEtabDeb, *BoutonEtabFin, *BoutonSalDeb, *BoutonSalFin;
  QPushButton *BoutonApercu, *BoutonImprimer, *BoutonFermer;
  // How a report is shown once built (its preview by default; a test reads it instead).
  std::function<void(TFormTSEditionListe& Edition, TDestinationImpression Destination)> Sortir;

private:
  void Choisir(QLineEdit* Edit, bool Salarie);
  int FHauteurOrigine = 0;
};

// TIQRTSSignaletique and TIQRTSSalairesFraisProf in the program's list of integrated prints.
void EnregistrerEditionsTSListes();

}  // namespace kel
