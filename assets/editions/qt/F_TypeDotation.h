// "Edition des dotations": the choice window of the allowance statements and its statement forms on Qt 6
// Widgets. The window selects the assets (ranges, stop date, acquisition dates, forecast and leasing assets,
// disposed ones), chooses the break, the internal sub-total, the print order, the edition type and the statement
// type, loads the selection into its memory table and hands it to the chosen statement, previewed or printed.
// The statements read their options from the window's TOptionsEtatDotations while they print, so the window
// outlives the printing. The rules are assets/editions/'s. Main thread only.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/editions/EtatDotations.h"
#include "assets/editions/SelectionDotations.h"
#include "data/memtable/MemTable.h"
#include "reports/U_ChoixImpression.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "assets/editions/qt/FicheSelectionImmo.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TBoutonImprimer;

// A group of exclusive choices: its items in order, the chosen index (-1: none).
class TGroupeRadioImmo : public QGroupBox {
public:
  TGroupeRadioImmo(QWidget* Parent, const std::string& Nom, const std::string& Titre,
                   const std::vector<std::string>& Items, int Choisi, int Colonnes = 1);
  int ItemIndex() const;
  void SetItemIndex(int Index);
  QRadioButton* Bouton(int Index) const { return FBoutons.at(static_cast<size_t>(Index)); }
  std::function<void()> SurClic;

private:
  std::vector<QRadioButton*> FBoutons;
};

// The orientation the fixed-asset statements open in: the asset settings' PA_ORIENT, or, when it is -1, the
// firm's CAB_ORIENT_DOTATIONS (1: landscape).
bool OrientationDotationsPaysage();

// One allowance statement as an edition form (function code "IDOT").
class TFormEditionDotations : public TFicheBDDEdition {
public:
  TFormEditionDotations(TVarianteDotation Variante, QWidget* Parent = nullptr);
  ~TFormEditionDotations() override;
  TEtatDotations& Etat() { return *FEtat; }
  TQuickRep& Rapport();

private:
  std::unique_ptr<TEtatDotations> FEtat;
};

class TFormEditionDotationsFis : public TFormEditionDotations {
public:
  explicit TFormEditionDotationsFis(QWidget* Parent = nullptr) : TFormEditionDotations(vdFiscal, Parent) {}
};
class TFormEditionDotationFisEco : public TFormEditionDotations {
public:
  explicit TFormEditionDotationFisEco(QWidget* Parent = nullptr) : TFormEditionDotations(vdFiscalEco, Parent) {}
};
class TFormEditionDotationsFisEcoPaysage : public TFormEditionDotations {
public:
  explicit TFormEditionDotationsFisEcoPaysage(QWidget* Parent = nullptr) : TFormEditionDotations(vdPaysage, Parent) {}
};
class TFormEditionDotationsListe : public TFormEditionDotations {
public:
  explicit TFormEditionDotationsListe(QWidget* Parent = nullptr) : TFormEditionDotations(vdListe, Parent) {}
};

// The options the statements read while they print (the window's, which the window fills at each launch).
TOptionsEtatDotations& OptionsEtatDotations();

class TFormTypeDotation : public TFicheSelectionImmo {
public:
  explicit TFormTypeDotation(QWidget* Parent = nullptr);
  ~TFormTypeDotation() override;

  // Asset bounds preset by the caller (the asset card); both set untick "Toutes les immobilisations".
  std::string FImmoDeb, FImmoFin;
  TOrdreDotations Ordre;
  bool Centralise = false;
  bool ModeTIQR = false;
  TMemTable kbmMemTableDotations;
  // The landscape statement's transfer totals.
  TMemTable QueryVirements;

  // Ticks the leasing box with CreditBail (enabled only without it), then shows the window modally.
  void AfficherFeuille(bool CreditBail);
  // What showing the window does.
  void Initialiser();
  // diNeant prepares the data silently; diPrevu previews; diImprimante hands the report to the print button.
  // False when a check stopped the launch or nothing was selected.
  bool LancerEdition(TDestinationImpression TypeLancement);
  // The document name of the statement the launch will choose.
  void PreparerNomDocument();
  // The statement the options choose (created through the registry when missing).
  TFormEditionDotations& EtatChoisi();
  TSelectionDotations Selection() const;
  // The preview of a statement (modal preview by default).
  std::function<void(TFormEditionDotations& Etat)> Previsualiser;

  void ActiverSousTotaux();
  void ChangerTypeEdition();

  TGroupeRadioImmo *RadioGroupTypeEtat, *RadioGroupTypeEdition, *RadioGroupPrevisionnelles, *RadioGroupSousTotal,
      *RadioGroupChoixRupture, *RadioGroupOrientation;
  QLineEdit *MaskEditDateArrete, *MaskEditDateDeb, *MaskEditDateFin;
  QCheckBox *CheckBoxToutesDates, *CheckBoxCreditBail, *CheckBoxSorties, *CheckBoxTriDate, *CheckBoxDetailSorties,
      *CheckBoxTotalementAmortie;
  QPushButton *BitBtnFermer, *BitBtnApercu;
  TBoutonImprimer* BoutonImprimer;

private:
  TDateTime DateEdit(const QLineEdit* Edit) const;
};

// The process's window and statement forms, created through the form registry on first use.
TFormTypeDotation& FormTypeDotation();
TFormEditionDotationsFis& FormEditionDotationsFis();
TFormEditionDotationFisEco& FormEditionDotationFisEco();
TFormEditionDotationsListe& FormEditionDotationsListe();
TFormEditionDotationsFisEcoPaysage& FormEditionDotationsFisEcoPaysage();
// The statement forms and the window created into Registre when missing (a report class's own registry, whose
// release destroys them and empties the variables).
void CreerFichesDotations(class TKELCreerFiches& Registre);
// The asset menu's entry (both bounds cleared) and the asset card's (both bounds on its asset, its pending
// edits posted first).
void AfficherEditionDotations(bool CreditBail);
void AfficherEditionDotationsImmo(const std::string& ImNum, bool CreditBail);

}  // namespace kel
