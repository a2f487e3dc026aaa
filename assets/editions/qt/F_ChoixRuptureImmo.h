// "Edition de la liste des immobilisations": the dialog of the asset lists (acquisitions of a period, assets,
// account-to-account transfers). It offers the break, the four ranges, the acquisition dates, the origin, the
// forecast assets, the currency, the inner sub-total, the notes, the invoices and a free title, and prepares,
// previews or prints the chosen list; the lists read its options while they print. Main thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "assets/editions/ChoixRuptureImmo.h"
#include "assets/editions/ListeImmosNPCI.h"
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/editions/qt/FicheSelectionImmo.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

class TFormListeImmobilisations;
class TFormListeVirementsPaP;
class TPrevisualisation;

class TFormChoixRuptureImmo : public TFicheSelectionImmo {
public:
  explicit TFormChoixRuptureImmo(QWidget* Parent = nullptr);
  ~TFormChoixRuptureImmo() override;

  TTypeEdition TypeEdition = TTypeEdition::teImmobilisations;
  std::string Titre, TitreImpression;
  // Asset range preset by the caller (the menu clears both, the asset card gives its asset).
  std::string FImmoDeb, FImmoFin;
  // The selection of the last run, as its lists filter by it.
  TSelectionListeImmos Filtre;
  // Whether the firm works with the client-platform component ("Imprimer les factures" offered).
  std::function<bool()> AvecFactures;
  // The preview of a prepared list (modal preview by default).
  std::function<void(TFicheBDDEdition& Liste)> Previsualiser;
  // The preview of a list with its assets' invoices (shown modally by default).
  std::function<void(TPrevisualisation& Previsu)> PrevisualiserFactures;

  // Set the edition up and show the dialog modally.
  void AfficherAcquisitions();
  void AfficherImmobilisations();
  void AfficherVirementsPaP();
  // The edition's caption, title field and breaks, then what showing the dialog does (without showing it).
  void Preparer(TTypeEdition Type);
  void ChargerChoixRupture();
  void AffichageTitre();
  void ActiverSousTotaux();
  // The selection condition from the controls (the dialog's visibility chooses the default end date).
  TSelectionListeImmos Selection() const;
  // diNeant prepares silently, diImprimante for the print button, diPrevu previews; false when nothing was
  // prepared.
  bool ExecuterEdition(TDestinationImpression Mode);
  void RenseignerMasqueDocument();
  // The prepared list's registered class followed by the invoices the document store holds for its assets.
  void AjouterFacturesImmos(TFormListeImmobilisations& Liste, int Rupture);
  // The list the break prints (0 chart number, 1 number, 2 structure, 3 grouping, 4 section, 5 date of entry).
  TFormListeImmobilisations& Liste(int Rupture);
  TFormListeImmobilisations& ListeNPCI() { return Liste(0); }
  TFormListeVirementsPaP& ListeVirements();
  // The form the edition and break print.
  TFicheBDDEdition& ListeCourante();

  TGroupeRadioImmo *RadioGroupChoixrupture, *RadioGroupOrigine, *RadioGroupPrevisionnelles, *RadioGroupMonnaie,
      *RadioGroupSousTotal;
  QCheckBox *CheckBoxDate, *CheckBoxNotes, *CheckBoxImpFact;
  QLineEdit *MaskEditDateDebut, *MaskEditDateFin, *EditTitreReport;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;

private:
  void ReinitialiserOptions();
  bool ExecuterVirements(TDestinationImpression Mode, int Rupture);
  void ActiverDates(bool Focus);
  // Owned here: they live as long as the dialog whose options they read.
  std::array<std::unique_ptr<TFormListeImmobilisations>, 6> FListes;
  std::unique_ptr<TFormListeVirementsPaP> FListeVirements;
  // The table of the form ListeCourante gives.
  TMemTable& TableCourante();
};

TFormChoixRuptureImmo& FormChoixRuptureImmo();
// The asset list's dialog shown on one asset (the asset card) or on every asset (ImNum empty: the menu), after
// the module's pending edits are posted.
void AfficherListeImmosImmo(const std::string& ImNum);

}  // namespace kel
