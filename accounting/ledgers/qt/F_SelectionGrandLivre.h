// The general ledger's windows on Qt 6 Widgets: the edition form (the ledger's report in the generic preview
// with its "Export au format CSV" button, or on paper followed by the recapitulation by class when asked), and
// the selection window "Edition des grands-livres" in which the user chooses accounts, period and options,
// checked and copied into the edition by the rules of accounting/ledgers/SelectionGrandLivre.h. Its "..." buttons
// open the record chooser on the accounts of the category, the cycles and the groupings, the account
// multi-selection in list mode, and the check-list choosers of the note categories and statuses; in the firm's
// own dossier the collaborator panel restricts the ledger to a collaborator's portfolio. Main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/GrandLivre.h"
#include "accounting/ledgers/RecapGrandLivre.h"
#include "accounting/ledgers/SelectionGrandLivre.h"
#include "platformlink/SessionDocumentsGED.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormEditionGrandLivre : public TFicheBDDEdition {
public:
  explicit TFormEditionGrandLivre(QWidget* Parent = nullptr);
  ~TFormEditionGrandLivre() override;

  TEditionGrandLivre Edition;
  TRecapGrandLivre Recap;
  // The preview's user button 1: the spreadsheet file of the work table.
  TGestionBoutonPrevGen BoutonsPrev;
  // The reports put out together (the ledger, then the recapitulation when asked): previewed or printed.
  void Sortir(const std::vector<TQuickRep*>& Rapports, bool Imprimer);
};

// A group of exclusive choices (the window's radio groups): its items in order, the chosen index (-1: none).
class TGroupeRadioGL : public QGroupBox {
public:
  TGroupeRadioGL(QWidget* Parent, const std::string& Nom, const std::string& Titre, const std::vector<std::string>& Items,
                 int Choisi);
  int ItemIndex() const;
  void SetItemIndex(int Index);
  std::string Texte() const;
  QRadioButton* Bouton(int Index) const { return FBoutons.at(static_cast<size_t>(Index)); }
  void AjouterItem(const std::string& Texte);
  void RetirerDernier();
  int Count() const { return static_cast<int>(FBoutons.size()); }
  std::function<void()> SurClic;

private:
  std::vector<QRadioButton*> FBoutons;
};

class TFormIntErreurs;

// The document store as the documents run uses it.
using IDocumentsGEDGL = ISessionDocumentsGED;

class TFormSelectionGrandLivre : public TFicheBDD {
public:
  explicit TFormSelectionGrandLivre(QWidget* Parent = nullptr);
  ~TFormSelectionGrandLivre() override;

  // Account to preselect, exercise to preselect (i for N-i), set by the caller before ChargementParametre.
  std::string CptCode;
  int ExerciceEnCours = 0;
  // Lists of the categories in list mode (a parenthesised list of quoted codes); the memos show them.
  std::string SqlInClients, SqlInFour, SqlInGen;
  // Whether the connected collaborator holds a right on the open dossier (the dossier's rights by default).
  std::function<bool(const std::string& Fonction)> Autorise;
  // Whether the open dossier is held on a database server.
  std::function<bool()> DossierSurServeur;
  // The collaborator panel: whether it is offered (the firm works with the client platform and the open dossier
  // is the firm's own), the platform's level labels (false when it cannot be reached: the lists stay empty) and
  // the collaborators of a level in the open firm ("code-name-first name"). The platform's by default.
  std::function<bool()> PanneauCollaborateurs;
  std::function<bool(TStringList& Niveaux)> TerminologieCollaborateurs;
  std::function<TStringList(int Niveau)> CollaborateursNiveau;
  // The documents run: the document store (the platform's client by default), the preview it fills (shown or
  // printed by default) and its error list when it has lines (shown by default).
  std::function<std::unique_ptr<IDocumentsGEDGL>()> CreerDocumentsGED;
  std::function<void(TPrevisualisation& Previsualisation, bool Imprimer)> SortirDocuments;
  std::function<void(TFormIntErreurs& Erreurs)> AfficherErreurs;

  TFormEditionGrandLivre& FormEdition() { return *FEdition; }
  // Resets the window to its starting choices.
  void ChargementParametre(bool SansFenetre);
  // What showing the window does: the reset, then the document and note options the access mode allows.
  void FormShow();
  // Checks, copies and previews (false) or prints (true); false when a check stopped it or there was nothing.
  bool ApercuGL(bool Imprimer);
  void FermetureFenetreGL(bool SansFenetre);
  // What the print button beside documents mode does: the checks, the copy, the documents run, printed.
  bool ImprimerAvecDocuments();
  // Refills the collaborator names for the chosen level.
  void GestionChoixCollaborateurs();
  // Selects the lettering item of that meaning ("Non sauf lettrage partiel" only when the window offers it).
  void SetAffichageLettrage(TTypeAffichageLettrage Valeur);
  // The widgets' choices as values.
  TChoixSelectionGL Choix() const;

  QCheckBox *CheckBoxClient, *CheckBoxFournisseur, *CheckBoxGeneraux;
  QLineEdit *EditRacineCptDebClient, *EditRacineCptFinClient, *EditRacineCptDebFournisseur, *EditRacineCptFinFournisseur,
      *EditRacineCptDebGeneraux, *EditRacineCptFinGeneraux;
  QRadioButton *RadioButtonBorneCl, *RadioButtonListeCl, *RadioButtonBorneFou, *RadioButtonListeFou, *RadioButtonBorneGen,
      *RadioButtonListeGen;
  QGroupBox* GroupBoxCycle;
  QLineEdit *MaskEditCycleDeb, *MaskEditCycleFin;
  TGroupeRadioGL *RadioGroupTri, *RadioGroupColTiers, *RadioGroupTVA, *RadioGroupSousTotalMensuel, *RadioGroupSolde,
      *RadioGroupRevisions, *RadioGroupSupervisions, *RadioGroupLettre, *RadioGroupNote, *RadioGroupNtePieBdx, *RadioGroupLangue;
  QCheckBox *CheckBoxRecap, *CheckBoxExclureODS, *CheckBoxDocAnnuel, *CheckBoxDocPermanents, *CheckBoxDocGedLies, *CheckBoxCodeReg;
  QLineEdit *MaskEditDateDeb, *MaskEditDateFin, *EditCodeReg, *EditCatNote, *EditStatNote;
  QComboBox *ComboBoxExercice, *ComboBoxModeEdition, *ComboBoxTypeEdition, *ComboBoxChoixDernCol;
  QPushButton *BitBtnApercu, *BoutonImprimer, *XPBitBtnImprimerAvecDocGed, *BitBtnAnnuler;
  // "..." of the bounds (start, end per category), of the cycles, the grouping and the note choices.
  QToolButton *BoutonDebClient, *BoutonFinClient, *BoutonDebFournisseur, *BoutonFinFournisseur, *BoutonDebGeneraux,
      *BoutonFinGeneraux, *BoutonCycleDeb, *BoutonCycleFin, *BoutonCodeReg, *BoutonCatNote, *BoutonStatNote;
  QPlainTextEdit *MemoCptClients, *MemoCptFou, *MemoCptGen;
  QGroupBox* GroupBoxChoixColl;
  // "Avec noms des documents GED": CheckBoxDocAnnuel and CheckBoxDocPermanents.
  QGroupBox* GroupBoxDocGED;
  QComboBox *ComboBoxTypeColl, *ComboBoxNomColl;

protected:
  void showEvent(QShowEvent* Event) override;
  // Every way out (the closing button, Escape, the title bar) restores the starting choices.
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // The widgets of one category of accounts (0 customers, 1 suppliers, 2 general accounts).
  struct TCategorieGL {
    QCheckBox* Case;
    QLineEdit *Deb, *Fin;
    QToolButton *BoutonDeb, *BoutonFin;
    QRadioButton *Borne, *Liste;
    QPlainTextEdit* Memo;
    std::string* SqlIn;
    char Lettre;
    QLabel* Type = nullptr;  // "Type de sélection", enabled by the sort
  };
  TCategorieGL& Categorie(QCheckBox* Case);
  void ModeSelectionClick(TCategorieGL& C);
  void ChoisirBorne(TCategorieGL& C, bool Fin);
  void ChoisirCycle(QLineEdit* Edit, const char* SiAnnule);
  void ChoisirRegroupement();
  void ChoisirNotes(bool Statuts);
  TCategorieGL FCategories[3];
  void ComboBoxExerciceChange();
  void RadioGroupTriClick();
  void CategorieClick(QCheckBox* Case);
  void DocGedLiesClick();
  bool ExecuterDocuments(bool Imprimer);
  // The checks (a refusal brings the window back to what it allows), the copy into the edition, the titles.
  bool VerifierEtCopier(TChoixSelectionGL& Choix);
  // The report titles from the filing plan's name of the ledger.
  void NommerDocuments();
  // The process's edition form (the registered edition prints from it too).
  TFormEditionGrandLivre* FEdition;
  bool FModeSansFenetre = false;
};

}  // namespace kel
