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

class TFormTypeDotation : public TFicheBDD {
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
  QLineEdit *EditImmoDeb, *EditImmoFin, *EditCompteDeb, *EditCompteFin, *EditRegDeb, *EditRegFin, *EditSecDeb,
      *EditSecFin, *MaskEditDateArrete, *MaskEditDateDeb, *MaskEditDateFin;
  QToolButton *BoutonImmoDeb, *BoutonImmoFin, *BoutonCompteDeb, *BoutonCompteFin, *BoutonRegDeb, *BoutonRegFin,
      *BoutonSecDeb, *BoutonSecFin;
  QCheckBox *CheckBoxToutesImmos, *CheckBoxTousComptes, *CheckBoxTousRegs, *CheckBoxTousSecs, *CheckBoxToutesDates,
      *CheckBoxCreditBail, *CheckBoxSorties, *CheckBoxTriDate, *CheckBoxDetailSorties, *CheckBoxTotalementAmortie;
  QPushButton *BitBtnFermer, *BitBtnApercu;
  TBoutonImprimer* BoutonImprimer;

private:
  void Plage(QCheckBox* Case, QLineEdit* Deb, QLineEdit* Fin, QToolButton* B1, QToolButton* B2, int32_t Genre);
  void Choisir(QLineEdit* Edit, int32_t Genre, const std::string& Titre);
  TDateTime DateEdit(const QLineEdit* Edit) const;
  std::unique_ptr<TMemTable> FImmosChoix;
};

// An account edit over the chart's fixed-asset accounts (class 2): existing accounts only, a drop-down list, no
// search by label; ActiverRechercheComptes turns its incremental search on as the dossier sets it.
QLineEdit* EditCompteImmo(QWidget* Parent, const char* Nom);
void ActiverRechercheComptes(QLineEdit* Deb, QLineEdit* Fin);

// A "..." button's chooser (range kind as ActiverBornesSelection's: 2 assets, 3 accounts, 0 groupings, 1
// sections): the chosen record's code into Edit; the assets come from RequeteImmos, loaded into Immos on first use.
void ChoisirBorneEdition(QLineEdit* Edit, int32_t Genre, const std::string& Titre, std::unique_ptr<TMemTable>& Immos,
                         const char* RequeteImmos);
// The selection's bounds in a document mask: each edit, or the register's bound when it is empty.
struct TBornesMasque {
  const QLineEdit *ImmoDeb, *ImmoFin, *CompteDeb, *CompteFin, *SecDeb, *SecFin, *RegDeb, *RegFin, *DateDeb, *DateFin;
};
void AjouterBornesMasque(class TMasqueDocument& M, const TBornesMasque& Edits);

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
