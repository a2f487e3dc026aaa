// The main window of the securities assistant (see F_VMP.h).
#include "yearend/holdings/qt/F_VMP.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "assets/yearend/OutilsCloture.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/holdings/GenerationVMP.h"
#include "yearend/holdings/qt/F_EditionJustificatifVMP.h"
#include "yearend/holdings/qt/F_RappComptaVMP_ChoixEdition.h"
#include "yearend/holdings/qt/F_VMP_ChoixEdition.h"
#include "yearend/holdings/qt/F_VMP_Parametrage.h"
#include "yearend/holdings/qt/F_VMP_Saisie.h"
#include "yearend/holdings/qt/F_ValeurMobilierePlacement.h"

namespace kel {

namespace {

// Runs the securities window: a grid that mirrors FTitres row for row, the actions on the current
// security, and the accounting entry made from the register. Actions that change the register call
// Rafraichir, which rereads the list and restores the current row by code. A movement coming from
// bookkeeping waits in FMouvement until a security is known, then its line number passes through
// FNumLgnVMP to the security's card. ModificationFiche records that something may have changed and
// decides whether closing offers to create the entry. The two free functions at the end are the
// entry points and keep failures inside the assistant.
QString QVmp(const std::string& S) { return QString::fromStdString(S); }


// Searched again at each call, so the answer follows a creation or a deletion; callers take a
// value above 0 as an existing entry.
int32_t EcritureVMPExistante() { return ChercherEcritureParReference(ReferenceEcritureVMP, false); }

}  // namespace

TFormVMP::TFormVMP(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormVMP");
  setWindowTitle(QString::fromUtf8("Valeurs mobilières de placement"));
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  DBGridVMP = new QTableWidget(0, NbColonnes, this);
  DBGridVMP->setObjectName("DBGridVMP");
  DBGridVMP->setHorizontalHeaderLabels({QString::fromUtf8("Catégorie"), QString::fromUtf8("Libellé"), "Dotation/Reprise",
                                        QString::fromUtf8("N° compte"), ""});
  DBGridVMP->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridVMP->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridVMP->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridVMP->setColumnWidth(colSelect, 24);
  // Space, Ctrl+Delete and Enter are handled in eventFilter, before the grid gives them its own
  // meaning.
  DBGridVMP->installEventFilter(this);
  connect(DBGridVMP, &QTableWidget::cellDoubleClicked, this, [this] { ExecuterActionFenetre([this] { Detail(); }); });

  BitBtnAjouter = BoutonFiche(this, "BitBtnAjouter", "&Ajouter...");
  BitBtnDetail = BoutonFiche(this, "BitBtnDetail", "&Détail...");
  BitBtnSupprimer = BoutonFiche(this, "BitBtnSupprimer", "&Supprimer...");
  BitBtnSelection = BoutonFiche(this, "BitBtnSelection", "Sé&lection");
  BitBtnParametres = BoutonFiche(this, "BitBtnParametres", "&Paramètres...");
  BitBtnEdition = BoutonFiche(this, "BitBtnEdition", "&Edition");
  auto* menuEdition = new QMenu(BitBtnEdition);
  ActionEditionVMP = menuEdition->addAction(QString::fromUtf8("Edition VMP..."));
  ActionEditionRapprochement = menuEdition->addAction(QString::fromUtf8("Edition rapprochement Compta/VMP..."));
  BitBtnEdition->setMenu(menuEdition);
  BitBtnEcriture = BoutonFiche(this, "BitBtnEcriture", "E&criture");
  auto* menuEcriture = new QMenu(BitBtnEcriture);
  ActionCreer = menuEcriture->addAction(QString::fromUtf8("Créer les écritures..."));
  ActionRapprochement = menuEcriture->addAction(QString::fromUtf8("Rapprochement..."));
  ActionJustificatif = menuEcriture->addAction(QString::fromUtf8("Justificatif..."));
  BitBtnEcriture->setMenu(menuEcriture);
  BitBtnVisuEcr = BoutonFiche(this, "BitBtnVisuEcr", "&Visu. écr.");
  BitBtnVisuEcr->setToolTip(QString::fromUtf8("Visualiser l'écriture de régularisation de ce compte"));
  BitBtnSupprEcr = BoutonFiche(this, "BitBtnSupprEcr", "S&uppr. écr.");
  BitBtnFermer = BoutonFiche(this, "BitBtnFermer", "&Fermer");

  auto* recherche = new QGroupBox("Rechercher", this);
  recherche->setObjectName("RadioGroupRechercher");
  RadioCategorie = new QRadioButton(QString::fromUtf8("Catégorie"), recherche);
  RadioLibelle = new QRadioButton(QString::fromUtf8("Libellé"), recherche);
  RadioCategorie->setChecked(true);
  auto* groupe = new QButtonGroup(recherche);
  groupe->addButton(RadioCategorie);
  groupe->addButton(RadioLibelle);
  EditRecherche = new QLineEdit(this);
  EditRecherche->setObjectName("EditRecherche");
  auto* lr = new QHBoxLayout(recherche);
  lr->addWidget(RadioCategorie);
  lr->addWidget(RadioLibelle);
  lr->addWidget(EditRecherche, 1);

  // Turns a method without argument into a slot run under ExecuterActionFenetre. Ecrire takes the
  // type of entry, so its three actions have their own lambdas.
  const auto action = [this](auto F) { return [this, F] { ExecuterActionFenetre([this, F] { (this->*F)(); }); }; };
  connect(BitBtnAjouter, &QPushButton::clicked, this, action(&TFormVMP::Ajouter));
  connect(BitBtnDetail, &QPushButton::clicked, this, action(&TFormVMP::Detail));
  connect(BitBtnSupprimer, &QPushButton::clicked, this, action(&TFormVMP::Supprimer));
  connect(BitBtnSelection, &QPushButton::clicked, this, action(&TFormVMP::BasculerSelection));
  connect(BitBtnParametres, &QPushButton::clicked, this, action(&TFormVMP::Parametres));
  connect(ActionEditionVMP, &QAction::triggered, this, action(&TFormVMP::EditionVMP));
  connect(ActionEditionRapprochement, &QAction::triggered, this, action(&TFormVMP::EditionRapprochement));
  connect(ActionCreer, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { Ecrire(TypeEcriture); }); });
  connect(ActionRapprochement, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { Ecrire(TypeRapprochement); }); });
  connect(ActionJustificatif, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { Ecrire(TypeJustificatif); }); });
  PopupMenuGrille = new QMenu(DBGridVMP);
  MenuItemAjouter = PopupMenuGrille->addAction("&Ajouter");
  MenuItemModifier = PopupMenuGrille->addAction("&Modifier");
  MenuItemSupprimer = PopupMenuGrille->addAction("&Supprimer");
  MenuItemSelection = PopupMenuGrille->addAction(QString::fromUtf8("Sé&lection"));
  DBGridVMP->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scroll area such as this table the position is given in viewport coordinates; mapping it
  // from the grid itself would shift the menu by the size of the headers.
  connect(DBGridVMP, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuGrille->popup(DBGridVMP->viewport()->mapToGlobal(P)); });
  connect(MenuItemAjouter, &QAction::triggered, this, action(&TFormVMP::Ajouter));
  connect(MenuItemModifier, &QAction::triggered, this, action(&TFormVMP::Detail));
  connect(MenuItemSupprimer, &QAction::triggered, this, action(&TFormVMP::Supprimer));
  connect(MenuItemSelection, &QAction::triggered, this, action(&TFormVMP::BasculerSelection));
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, action(&TFormVMP::VisualiserEcriture));
  connect(BitBtnSupprEcr, &QPushButton::clicked, this, action(&TFormVMP::SupprimerEcriture));
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  connect(EditRecherche, &QLineEdit::textChanged, this, [this] { Rechercher(); });
  // One connection is enough for both choices: the two radio buttons are exclusive, so this one
  // toggles whichever is picked.
  connect(RadioCategorie, &QRadioButton::toggled, this, [this] { Rechercher(); });

  auto* boutons = new QVBoxLayout;
  for (QPushButton* b : {BitBtnAjouter, BitBtnDetail, BitBtnSupprimer, BitBtnSelection, BitBtnParametres, BitBtnEdition,
                         BitBtnEcriture, BitBtnVisuEcr, BitBtnSupprEcr})
    boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(DBGridVMP, 1);
  gauche->addWidget(recherche);
  auto* l = new QHBoxLayout(this);
  l->addLayout(gauche, 1);
  l->addLayout(boutons);
  resize(860, 480);

  // FNumLgnVMP is handed to the card and cleared before the card opens, so that a later opening
  // without a movement does not point at an old line.
  OuvrirFiche = [this](const std::string& Categ, int32_t Code) {
    TFormValeurMobilierePlacement fiche(this);
    fiche.FNumLgnVMP = FNumLgnVMP;
    FNumLgnVMP = 0;
    fiche.AfficherFeuille(Categ, Code);
  };
  // Called from Ecrire with the generated entry. Only the supporting statement reads E, line by
  // line; the other two types work through Gen.
  TraiterEcriture = [this](TTypeEcriture Type, TGenererEcritureAssistant& Gen, const TEcritureVMP& E) {
    switch (Type) {
      case TypeEcriture: Gen.Previsualiser(); break;
      case TypeRapprochement: Gen.Rapprocher(nroEcriture, coVMP); break;
      case TypeJustificatif: {
        TFormEditionJustificatifVMP j(this);
        for (const TLigneJustifVMP& l : E.Justificatif) j.InsererLigne(l);
        j.LancerEdition();
        break;
      }
    }
  };
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) { FermetureDemandee(CanClose); };
  ApresCreation();
}

// Three ways in. A code above 0 books the pending movement on that security and opens its card
// without showing this window. An account number shows the list filtered on it, with the movement
// waiting for a choice. With neither, as from OuvrirAssistantVMP, the whole register is shown.
void TFormVMP::AfficherFeuille(int32_t CodeVMP, const std::string& CategVMP, const std::string& NumCpt) {
  if (!VerifierParametresRevision()) return;
  AjoutLigneVMP = false;
  if (CodeVMP > 0) {
    FNumLgnVMP = AjouterLigneEcriture(CodeVMP, FMouvement);
    OuvrirFiche(CategVMP, CodeVMP);
    return;
  }
  if (!NumCpt.empty()) {
    FFiltreCompte = NumCpt;
    // Tells Detail that FMouvement still has to be attached to the security the user opens.
    AjoutLigneVMP = true;
  }
  Rafraichir();
  ExecuterModal(*this);
  // The filter and the movement belong to this one showing; left in place, they would apply to the
  // next one.
  AjoutLigneVMP = false;
  FFiltreCompte.clear();
  FCptEcriture.clear();
  FMouvement = {};
}

// The number of securities on the account decides what follows: one opens its card directly,
// several open the list filtered on the account, and none opens the unfiltered list with no
// movement pending.
void TFormVMP::GestionVMPSaisieComptable(const std::string& Compte, const std::string& LibEcr, const std::string& Piece,
                                         TDateTime DateEcr, Currency MtDebit, Currency MtCredit, int32_t LeCode) {
  FCptEcriture.clear();
  FMouvement = {};
  FMouvement.Lib = LibEcr;
  FMouvement.Piece = Piece;
  FMouvement.Date = DateEcr;
  FMouvement.Debit = MtDebit;
  // A movement carries one side only and the debit wins: debit 100 with credit 40 is kept as debit
  // 100, credit 0.
  FMouvement.Credit = MtDebit == Currency() ? MtCredit : Currency();
  FMouvement.LeCode = LeCode;
  const std::vector<std::pair<int32_t, std::string>> titres = TitresDuCompte(Compte);
  int32_t code = 0;
  std::string categ;
  // Set only when the account has securities. It then serves both as the filter of the list and as
  // the account Ajouter passes to the entry dialog.
  if (!titres.empty()) FCptEcriture = Compte;
  if (titres.size() == 1) {
    code = titres.front().first;
    categ = titres.front().second;
  }
  AfficherFeuille(code, categ, FCptEcriture);
}

void TFormVMP::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ModificationFiche = false;
  setWindowTitle(QVmp("Valeurs mobilières de placement au " + DateToStr(DateRevision())));
  {
    // Both signals lead to Rechercher, so they are blocked while the search is reset; otherwise
    // opening the window could move the current row.
    const QSignalBlocker b1(EditRecherche), b2(RadioCategorie);
    RadioCategorie->setChecked(true);
    EditRecherche->clear();
  }
  ActualiserBoutons();
  // Once the window is up, an empty register starts with the add dialog; the security added is a change to book.
  QMetaObject::invokeMethod(this, [this] { ExecuterActionFenetre([this] { Activer(); }); }, Qt::QueuedConnection);
}

void TFormVMP::Activer() {
  // The call is queued by showEvent, so the window may already be closed when it arrives.
  if (!isVisible()) return;
  Rafraichir();
  if (!FTitres.empty()) return;
  // Ajouter rereads the list itself, so the test that follows sees the result of the dialog.
  Ajouter();
  // Cancelled: the window closes.
  if (FTitres.empty()) close();
}

// Rebuilds the whole grid from the register. Rows are created in the order of FTitres, and
// CodeCourant, AllerA and Rechercher all rely on that match, so the grid must not be sorted on its
// own.
void TFormVMP::Rafraichir() {
  // Taken before FTitres is replaced, as the row number would be looked up in the new list
  // afterwards.
  const int32_t courant = CodeCourant();
  FTitres = ListeVMP(FFiltreCompte);
  DBGridVMP->clearContents();
  DBGridVMP->setRowCount(static_cast<int>(FTitres.size()));
  QFont gras = DBGridVMP->font();
  gras.setBold(true);
  for (int r = 0; r < static_cast<int>(FTitres.size()); ++r) {
    const TTitreListeVMP& t = FTitres[static_cast<size_t>(r)];
    auto* categ = new QTableWidgetItem(QVmp(t.Categ));
    categ->setFont(gras);
    categ->setBackground(QColor(255, 255, 128));
    DBGridVMP->setItem(r, colCategorie, categ);
    DBGridVMP->setItem(r, colLibelle, new QTableWidgetItem(QVmp(t.Lib)));
    // A zero allowance or reversal is left blank instead of being printed as an amount.
    auto* dr = new QTableWidgetItem(t.DotRep == Currency() ? QString() : QVmp(KELFormater::Nombre(t.DotRep, ktcMonnetaire)));
    dr->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGridVMP->setItem(r, colDotRep, dr);
    DBGridVMP->setItem(r, colCompte, new QTableWidgetItem(QVmp(t.Cpt)));
    auto* sel = new QTableWidgetItem;
    if (t.Select) {
      sel->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
      sel->setData(Qt::UserRole + 2, "OK_Selectionner");
    }
    DBGridVMP->setItem(r, colSelect, sel);
  }
  AllerA(courant);
  ActualiserBoutons();
}

// Gives 0 when there is no current row, which the actions take as nothing to do. A result other
// than 0 also means that currentRow() is a valid index of FTitres.
int32_t TFormVMP::CodeCourant() const {
  const int r = DBGridVMP->currentRow();
  return r >= 0 && r < static_cast<int>(FTitres.size()) ? FTitres[static_cast<size_t>(r)].Code : 0;
}

void TFormVMP::AllerA(int32_t Code) {
  if (FTitres.empty()) return;
  const auto it = std::find_if(FTitres.begin(), FTitres.end(), [Code](const TTitreListeVMP& t) { return t.Code == Code; });
  // A code that is no longer listed, such as that of a security just deleted, falls back to the
  // first row, as does 0.
  DBGridVMP->setCurrentCell(it == FTitres.end() ? 0 : static_cast<int>(it - FTitres.begin()), colCategorie);
}

// Two separate conditions: viewing and deleting the entry need an entry in the ledger, the other
// buttons listed here need at least one security. Adding, settings and closing stay available on
// an empty register.
void TFormVMP::ActualiserBoutons() {
  const bool ecriture = EcritureVMPExistante() > 0;
  BitBtnVisuEcr->setEnabled(ecriture);
  BitBtnSupprEcr->setEnabled(ecriture);
  const bool titres = !FTitres.empty();
  for (QPushButton* b : {BitBtnDetail, BitBtnSupprimer, BitBtnSelection, BitBtnEdition, BitBtnEcriture}) b->setEnabled(titres);
  for (QAction* a : {MenuItemModifier, MenuItemSupprimer, MenuItemSelection}) a->setEnabled(titres);
}

void TFormVMP::Ajouter() {
  ModificationFiche = true;
  TFormVMP_Saisie saisie(this);
  if (!FCptEcriture.empty()) saisie.FCompteVMP = FCptEcriture;
  ExecuterModal(saisie);
  Rafraichir();
  // An empty category means that nothing was entered, so the first row becomes current, if there
  // is one.
  if (saisie.FCategorie.empty()) {
    if (!FTitres.empty()) DBGridVMP->setCurrentCell(0, colCategorie);
    return;
  }
  // The new security is found by category and label, the two values read back from the dialog;
  // with duplicates the first in the list is selected.
  const auto it = std::find_if(FTitres.begin(), FTitres.end(), [&saisie](const TTitreListeVMP& t) {
    return t.Categ == saisie.FCategorie && t.Lib == saisie.FLibelle;
  });
  if (it == FTitres.end()) throw EGestion(Format("Catégorie VMP \"%s\" non trouvée !", saisie.FCategorie.c_str()));
  DBGridVMP->setCurrentCell(static_cast<int>(it - FTitres.begin()), colCategorie);
}

void TFormVMP::Detail() {
  const int32_t code = CodeCourant();
  if (code == 0) return;
  ModificationFiche = true;
  // The pending movement goes to the security chosen first.
  if (AjoutLigneVMP) {
    // The line number returned here is picked up by OuvrirFiche a few lines below, so the movement
    // has to be booked before the card opens.
    FNumLgnVMP = AjouterLigneEcriture(code, FMouvement);
    // Cleared at once, so that opening a second card does not book the same movement again.
    AjoutLigneVMP = false;
  }
  // Copied before the card opens. The row is valid because CodeCourant returned a code.
  const std::string categ = FTitres[static_cast<size_t>(DBGridVMP->currentRow())].Categ;
  OuvrirFiche(categ, code);
  Rafraichir();
}

void TFormVMP::Supprimer() {
  const int32_t code = CodeCourant();
  if (code == 0) return;
  // Read before the deletion, for the question put to the user; a plain string copy does not
  // depend on the list being reread.
  const std::string categ = FTitres[static_cast<size_t>(DBGridVMP->currentRow())].Categ;
  if (KelMessageDlg::Afficher(Format("ATTENTION, vous allez supprimer la catégorie \"%s\" !", categ.c_str()), mtWarning,
                              mbYesNo) != mrYes)
    return;
  SupprimerVMP(code);
  ModificationFiche = true;
  Rafraichir();
  // Deleting the last listed security closes the window, and the closing then asks what to do
  // about the accounting entry.
  if (FTitres.empty()) close();
}

void TFormVMP::BasculerSelection() {
  const int32_t code = CodeCourant();
  if (code == 0) return;
  BasculerSelectionVMP(code);
  ModificationFiche = true;
  Rafraichir();
}

// Moves to the first row whose category or label begins with the text, ignoring case: "ac" stops
// on "Actions". With an empty text or no match the current row does not move.
void TFormVMP::Rechercher() {
  const QString texte = EditRecherche->text();
  if (texte.isEmpty()) return;
  const bool parCategorie = RadioCategorie->isChecked();
  for (size_t i = 0; i < FTitres.size(); ++i) {
    const std::string& v = parCategorie ? FTitres[i].Categ : FTitres[i].Lib;
    if (QVmp(v).startsWith(texte, Qt::CaseInsensitive)) {
      DBGridVMP->setCurrentCell(static_cast<int>(i), colCategorie);
      return;
    }
  }
}

void TFormVMP::Parametres() {
  TFormVMP_Parametrage p(this);
  ExecuterModal(p);
}

void TFormVMP::EditionVMP() {
  TFormVMP_ChoixEdition choix(this);
  choix.AfficherFeuille("");
}

void TFormVMP::EditionRapprochement() {
  TFormRappComptaVMP_ChoixEdition choix(this);
  ExecuterModal(choix);
}

// The callback handles the entry while the generator is alive. The text returned is the reason for
// a refusal, and an empty one means there is nothing to report.
void TFormVMP::Ecrire(TTypeEcriture Type) {
  const std::string refus = GenererEcritureVMP([this, Type](TGenererEcritureAssistant& Gen, const TEcritureVMP& E) {
    TraiterEcriture(Type, Gen, E);
    // Once the entry is transferred there is nothing left to book, so closing no longer asks. An
    // entry that was only looked at leaves the flag as it was.
    if (Gen.Transfert()) ModificationFiche = false;
  });
  if (!refus.empty()) KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
  // Also brings the entry buttons up to date, since an entry may exist now that did not before.
  Rafraichir();
}

void TFormVMP::VisualiserEcriture() {
  // Looked up again, as the entry may have gone since the buttons were last updated.
  const int32_t ecr = EcritureVMPExistante();
  if (ecr > 0) VisualiserEcritureORI(ecr);
}

void TFormVMP::SupprimerEcriture() {
  const int32_t ecr = EcritureVMPExistante();
  if (ecr <= 0) {
    KelMessageDlg::Afficher("Il n'y a aucune écriture à supprimer !", mtInformation, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer cette écriture !", mtConfirmation, mbYesNo) != mrYes) return;
  // The qualified name is needed: inside this class the bare name finds the method itself, not the
  // function of the entries engine. Success is announced only for eeOk.
  if (::kel::SupprimerEcriture(ecr, false, true, nullptr, true, false, true, false) == eeOk)
    KelMessageDlg::Afficher("L'écriture a été supprimée !", mtInformation, mbOKSeul);
  ActualiserBoutons();
}

// CanClose is changed only when the user cancels, so every other answer lets the window close.
// With securities left, the question is whether to create the entry; with an empty register,
// whether to delete the one that remains.
void TFormVMP::FermetureDemandee(bool& CanClose) {
  ExecuterActionFenetre([this, &CanClose] {
    if (NombreVMP() > 0) {
      // Nothing touched since the window was shown or since the last transfer: it closes without a
      // question.
      if (!ModificationFiche) return;
      const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?",
                                            mtConfirmation, mbYesNoCancel);
      if (r == mrCancel) {
        CanClose = false;
        return;
      }
      // The window closes after this even if the entry was refused or not transferred.
      if (r == mrYes) Ecrire(TypeEcriture);
      return;
    }
    if (EcritureVMPExistante() > 0 &&
        KelMessageDlg::Afficher("Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?",
                                mtConfirmation, mbYesNo) == mrYes)
      SupprimerEcrituresReference(ReferenceEcritureVMP, false, false, false);
  });
}

bool TFormVMP::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridVMP && Event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() == Qt::Key_Space) {
      // The row is noted before the toggle rebuilds the grid, then the next one becomes current,
      // so repeated presses of Space mark successive securities: from row 2 of 5 to row 3. On the
      // last row it stays put.
      const int r = DBGridVMP->currentRow();
      ExecuterActionFenetre([this] { BasculerSelection(); });
      if (r + 1 < DBGridVMP->rowCount()) DBGridVMP->setCurrentCell(r + 1, colCategorie);
      return true;
    }
    // Ctrl is required; Delete alone goes on to the base class.
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
      ExecuterActionFenetre([this] { Supprimer(); });
      return true;
    }
    // Key_Return is the main key and Key_Enter the one on the numeric keypad, so both open the
    // card.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      ExecuterActionFenetre([this] { Detail(); });
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormVMP::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  // The label column takes what the rest of the window leaves: 860 wide gives 441. Below a width
  // of 499 it stops shrinking at 80.
  DBGridVMP->setColumnWidth(colLibelle, std::max(80, width() - 419));
}

// A failure of the assistant is shown and goes no further: the entry or statement being posted is not concerned.
void OuvrirAssistantVMP() {
  ExecuterActionFenetre([] {
    // Parented to the active window, so the assistant opens over the window it was called from.
    TFormVMP f(QApplication::activeWindow());
    f.AfficherFeuille(0, "", "");
  });
}

void GestionVMPSaisieComptable(const std::string& Compte, const std::string& LibEcr, const std::string& Piece, TDateTime DateEcr,
                               Currency MtDebit, Currency MtCredit, int32_t LeCode) {
  // Capturing the arguments by reference relies on the action being run before
  // ExecuterActionFenetre returns, as FermetureDemandee does with CanClose.
  ExecuterActionFenetre([&] {
    TFormVMP f(QApplication::activeWindow());
    f.GestionVMPSaisieComptable(Compte, LibEcr, Piece, DateEcr, MtDebit, MtCredit, LeCode);
  });
}

}  // namespace kel
