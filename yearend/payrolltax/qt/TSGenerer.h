// "Versements provisionnels et régularisation annuelle de la taxe sur les salaires" (TFormTSGenerer): for the
// open dossier and one civil year, the grid of the instalment declarations 2501 filed with their totals, the
// panel of the annual regularisation 2502, the choice of the next period and its generation, the forms shown
// again or deleted, the entries posted, shown and deleted, and the hand-off of a declaration to the EDI payment
// window. The rules are those of yearend/payrolltax/salarytax/ (DeclarationsTS, Formulaire2501, Formulaire2502,
// EcrituresTS); this window asks, shows and repaints. Qt 6 Widgets, main thread, modal.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ui/qt/TFicheBDD.h"
#include "yearend/payrolltax/salarytax/CalculTaxeSalaires.h"
#include "yearend/payrolltax/salarytax/DeclarationsTS.h"
#include "yearend/payrolltax/qt/TSDeclarationEditions.h"

namespace kel {

class TContexte;
class TDatamoduleTS;
class TFormTSDetailCalcul;
class TFormTSEditions;
class TPrevisualisation;
class TModificationFDP;
class TFormPrev;
class TKELTable;
struct TValeursEDITS;

class TFormTSGenerer : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTSGenerer(QWidget* Parent = nullptr);
  ~TFormTSGenerer() override;

  // Set by the caller before the window is shown.
  int32_t fAnnee = 0;
  TRythmeDeclaration fRythmeDeclaration = rdMensuelle;

  // The opening: EGestion "L'année %s n'a pas été trouvée dans le paramétrage commun !" or "Le dossier %s du
  // cabinet %s n'a pas été trouvé dans le paramétrage commun !" (the window is then not shown); the grids, the
  // period after the last one filed and the buttons otherwise.
  void FormShow();
  // FormShow then the window modally; an opening error is shown and gives mrCancel.
  int ShowModal();

  // The declarations' state (year, rhythm, chosen period, selected instalment).
  TDeclarationsTS& Declarations() { return FDeclarations; }

  QLabel* LabelTitre;
  QTableWidget* DBGridTaxeDossier;
  // "Totaux ": gross tax, franchise (hidden), décote, computed tax, declared tax.
  std::array<QLabel*, 5> LabelsTotaux{};
  QPushButton* XPBitBtnSupprimer;
  QLabel* LabelRegularisation;
  // Gross tax, franchise, décote, abattement, computed tax, declared tax of the regularisation, and captions.
  std::array<QLabel*, 6> Montants2502{}, Titres2502{};
  // The help marker of the regularisation panel: a click shows its text.
  TContexte* Contexte2502;
  QPushButton* XPBitBtnSuppr2502;
  QLabel* LabelPasDe2502;
  QComboBox* ComboPeriode;
  QPushButton* XPBitBtnCalc;
  QLabel* LabelRythme;
  QPushButton *BoutonEcritures, *BoutonVisu, *BoutonSupprEcr, *BoutonEditions, *BoutonEDI, *BoutonFermer;
  QAction *Ecriture2501, *Ecriture2502, *MenuItemVisu2501, *MenuItemVisu2502, *MenuItemSuppr2501, *MenuItemSuppr2502;
  QAction *Dclaration2501, *Dclaration2502, *Suividesdclarations1, *Signaltique1, *Salairesetfraisprofessionnelspartablissements1;
  QAction *MenuItemEDI2501, *MenuItemEDI2502;

  // How a form's pages are shown: the preview by default (a test looks at the pages instead).
  std::function<void(TPrevisualisation& Apercu)> MontrerApercu;
  // How the calculation detail is launched (its preview by default).
  std::function<void(TFormTSDetailCalcul& Edition)> LancerDetailCalcul;
  // How the lists' selection dialog is opened (modally by default).
  std::function<void(TFormTSEditions& Editions)> OuvrirEditions;
  // How the EDI payment window is opened with the values (the window itself by default).
  std::function<void(const TValeursEDITS& Valeurs)> OuvrirEDIPAYE;

  void XPBitBtnCalcClick();
  void XPBitBtnSupprimerClick();
  void XPBitBtnSuppr2502Click();
  void Dclaration2501Click();
  void Dclaration2502Click();
  // "Détail du calcul de la taxe pour la période": the detail of the selected instalment, on screen.
  void Suividesdclarations1Click();
  // "Liste des salariés par établissements..." and "Bases imposables par établissements...": the selection dialog of
  // the lists, when the year has employees assigned.
  void Signaltique1Click() { Editions(teSignaletique); }
  void Salairesetfraisprofessionnelspartablissements1Click() { Editions(teSalaires); }
  void Ecriture2501Click() { Ecrire(false); }
  void Ecriture2502Click() { Ecrire(true); }
  void MenuItemVisu2501Click() { Visualiser(false); }
  void MenuItemVisu2502Click() { Visualiser(true); }
  void MenuItemSuppr2501Click() { SupprimerEcriture(false); }
  void MenuItemSuppr2502Click() { SupprimerEcriture(true); }
  void MenuItemEDI2501Click();
  void MenuItemEDI2502Click();

  void ChargerDeclarations();
  void AfficherTotaux();
  void ActiverBoutonsEcritures();
  bool Ecriture2501Existe() const;
  bool Ecriture2502Existe() const;

  TPrevisualisation& Previsualisation2501() { return *FPrevisualisation2501; }
  TPrevisualisation& Previsualisation2502() { return *FPrevisualisation2502; }
  // The due date of the last form shown (the "#" of its boxes).
  std::string DateFinEtat;

private:
  void SelectionnerLigne(int Ligne);
  void Editions(TTypeEditionTS Type);
  void ChoisirPeriode(int Index);
  void EditerDeclaration2501(const TRetourTaxeNetteDue& Resultat);
  void EditerDeclaration2502(const TRetourTaxeNetteDue& Resultat);
  void PreparerPages(TFormPrev& Moniteur);
  void Ecrire(bool Regularisation);
  void Visualiser(bool Regularisation);
  void SupprimerEcriture(bool Regularisation);
  std::string ReferenceDe(bool Regularisation) const;
  void MettreAJourMenus();

  TDeclarationsTS FDeclarations{0, rdMensuelle};
  std::unique_ptr<TDatamoduleTS> FDonnees;
  std::unique_ptr<TPrevisualisation> FPrevisualisation2501, FPrevisualisation2502;
  std::unique_ptr<TModificationFDP> FModificationFDP2501, FModificationFDP2502;
  std::unique_ptr<TKELTable> FTableTS_2502;
  std::vector<TLigneDeclarationTS> FAcomptes;
  Currency CumulTaxeCalc, CumulTaxeDecl;
};

// Shows the declarations window of the year and rhythm modally (the salary-tax assistant's generation button);
// the modal result, mrCancel when the opening was refused.
int AfficherDeclarationsTS(QWidget* Parent, int32_t Annee, TRythmeDeclaration Rythme);

}  // namespace kel
