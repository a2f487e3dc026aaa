// The windows of the domestic consumption taxes: the assistant TFormAsTIC ("Taxes Intérieures de Consommation
// (TIC) au " + the revision date) with its year, periodicity and period, the generation and preview of the form
// 2040-TIC, the declarations of the year, their provision rows, the entry "ORI_RTIC" + period (preview,
// reconciliation, view, deletion) and the EDI payment; the settings TFormAsTICParam ("Paramètres de la taxe
// intérieure de consommation"). The rules are yearend/tic/TIC.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/tic/TIC.h"

namespace kel {

class TGroupBoxChoixCptORI;
class TPrevisualisation;
class TModificationFDP;
class TFormEDIPAYE;
class TKELTable;

class TFormAsTICParam : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsTICParam(QWidget* Parent = nullptr);
  int ShowModal();
  QCheckBox *CheckBoxElect, *CheckBoxGaz, *CheckBoxCharbon;
  std::array<TGroupBoxChoixCptORI*, 3> Comptes{};  // charge, accrued charge, other taxes
  QLineEdit* DBEditJournal;
  QPushButton *BitBtnChoixJournal, *BitBtnCptDefaut, *BitBtnOK, *BitBtnAnnuler;
  void ChoixJournalClick();
  void OKClick();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  // The scope and the journal as shown: OK writes only what differs from them.
  struct TAffiches {
    bool Elect = false, Gaz = false, Charbon = false;
    QString Journal;
  } FAffiches;
};

class TFormAsTIC : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsTIC(QWidget* Parent = nullptr);
  ~TFormAsTIC() override;
  // Shown modally when the revision settings and the year gate accept the dossier; false otherwise (told why).
  bool AfficherFeuille();
  // The show step without the modal loop.
  void Preparer();

  QComboBox *ComboBoxAnnee, *ComboBoxPeriodicite, *ComboBoxPeriode;
  QPushButton* BitBtnGeneration;
  QTableWidget* DBGrid;  // "Période", "A payer", "Excedent"
  // Index 0: the previous year's row, 1: the selected year's.
  std::array<QWidget*, 2> PanelProvision{};
  std::array<QLabel*, 2> LabelProvision{}, LabelMois{};
  std::array<TEditMonnaie*, 2> EditBase{}, EditResultat{};
  std::array<QSpinBox*, 2> SpinMois{};
  QPushButton *CBoutonListeEcriture, *BitBtnVisuEcr, *BitBtnSuppEcr, *CBoutonListeEditions, *BitBtnParametre, *XPBitBtnGenerationEDI,
      *BitBtnFermer;
  QAction *MenuItemCreation, *MenuItemRapprochement, *MenuItemDeclaration, *MenuItemRemb, *PopupModifier, *PopupSupprimer, *PopupApercu;

  bool EcritureAGen = true;
  int AnneeSelection() const;
  char Periodicite() const;
  // The current declaration (null without row).
  const TLigneTIC* LigneCourante() const;

  void ComboBoxAnneeChange();
  void ComboBoxPeriodiciteChange();
  void ChargerListe();
  void AfficherProvisions();
  void EnregistrerProvisions();
  void MajBoutons();
  // "Génération", "&Modifier", the prints and "&Aperçu..." (see the flags).
  void GenererDeclaration(bool Generer, bool PagesTIC, bool PagesRemb, bool DepuisLigne);
  void SupprimerDeclaration();
  void AttenteEcritureSurTraitement();
  // The entry work in the wait window "Patientez" (the menu commands).
  void LancerAttenteEcriture();
  void VisuEcrClick();
  void SuppEcrClick();
  void EDIPaiementClick();

  // How the form pages and the EDI payment window are shown (the tests look at them instead).
  std::function<void(TPrevisualisation& Apercu)> MontrerApercu;
  std::function<void(TFormEDIPAYE& Paiement)> MontrerEDIPAYE;
  TPrevisualisation& Previsualisation() { return *FPrevisualisation; }

protected:
  void done(int Resultat) override;

private:
  void Selectionner(int Ligne);
  void CalculerProrata(int Index);
  std::vector<TLigneTIC> FLignes;
  int FLigne = -1;
  TProvisionsTIC FProvisions;
  bool FEnregistrerNm1 = false;
  std::string FPrefixe;
  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TModificationFDP> FModificationFDP;
  std::unique_ptr<TKELTable> FTableCerfa;
};

}  // namespace kel
