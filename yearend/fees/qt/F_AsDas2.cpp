/*
 * Lists the beneficiaries of the fees return in a grid and runs the actions on them. FDas2 holds
 * the return; FListe is the copy the grid was last filled from, and grid row n shows FListe[n], a
 * match that Courant and Selectionner rely on. An action that changes the return goes through
 * FDas2, TDas2 or a child window, then reloads with ChargerGrille, and MAJBoutons must follow
 * because it reads FListe. AfficherFeuille is the way in: it opens the return first, fills the
 * grid, then shows the window.
 */
#include "yearend/fees/qt/F_AsDas2.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "data/KELBdd.h"
#include "data/memtable/MemTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "entries/windows/qt/F_Tiers.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/ChoixEnreg.h"
#include "yearend/fees/qt/F_AsDas2EDI.h"
#include "yearend/fees/qt/F_AsDas2Param.h"
#include "yearend/fees/qt/F_AsDas2Saisie.h"
#include "yearend/fees/qt/F_CerfaDas2.h"
#include "yearend/fees/qt/F_EditionAsDas2.h"

namespace kel {

namespace {

// Runs a slot's work and turns its exceptions into message boxes, since Qt does not support an
// exception leaving a slot. The handlers are tried in order: EAbort ends the action silently,
// EGestion shows its own text as a warning, and the general std::exception comes last so that it
// does not take the other two.
template <class F>
void Executer(F&& Action) {
  try {
    Action();
  } catch (const EAbort&) {
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

QString Q(const std::string& S) { return QString::fromStdString(S); }

const char* const MessageNegatif =
    "ATTENTION ! Les  sommes négatives pour un un tiers et une nature identique ne seront pas acceptées.  Veuillez effectuer les "
    "modifications nécéssaire.";
const char* const MessageNegatifEDI =
    "ATTENTION ! Les  sommes négatives pour un tiers et une nature identique ne seront pas acceptées.  Veuillez effectuer les "
    "modifications nécéssaire.";

}  // namespace

TFormAsDas2::TFormAsDas2(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsDas2");
  setWindowTitle("DAS2");
  auto* principal = new QVBoxLayout(this);
  DBGridDas2 = new QTableWidget(0, 4, this);
  DBGridDas2->setObjectName("DBGridDas2");
  DBGridDas2->setHorizontalHeaderLabels({QString::fromUtf8("N° Compte"), "Nom / Raison sociale", "Profession", "Montant"});
  // The cells are read only here, which leaves the double click free to open the entry window
  // through Saisir.
  DBGridDas2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridDas2->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridDas2->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridDas2->setContextMenuPolicy(Qt::CustomContextMenu);
  DBGridDas2->setColumnWidth(0, 100);
  DBGridDas2->setColumnWidth(1, 243);
  DBGridDas2->setColumnWidth(2, 150);
  DBGridDas2->setColumnWidth(3, 100);
  principal->addWidget(DBGridDas2);

  PopupMenuGrille = new QMenu(this);
  MenuItemParametres = PopupMenuGrille->addAction(QString::fromUtf8("Paramètres..."));
  MenuItemAjouter = PopupMenuGrille->addAction("Ajouter...");
  MenuItemSaisir = PopupMenuGrille->addAction("Saisir...");
  MenuItemSupprimer = PopupMenuGrille->addAction("Supprimer...");
  MenuItemTiers = PopupMenuGrille->addAction("Tiers...");
  // The position comes in viewport coordinates, so it is mapped from the viewport and not from the
  // grid, whose headers would shift the menu.
  connect(DBGridDas2, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuGrille->popup(DBGridDas2->viewport()->mapToGlobal(P)); });

  const auto bouton = [this](const char* Nom, const char* Texte) { return BoutonFiche(this, Nom, Texte); };
  BitBtnFermer = bouton("BitBtnFermer", "&Fermer");
  BitBtnTiers = bouton("BitBtnTiers", "&Tiers...");
  BitBtnAjouter = bouton("BitBtnAjouter", "&Ajouter...");
  BitBtnSaisir = bouton("BitBtnSaisir", "Sa&isir...");
  BitBtnSupprimer = bouton("BitBtnSupprimer", "&Supprimer...");
  CBoutonEditions = bouton("CBoutonEditions", "Editions");
  CBoutonEditions->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  PopupMenuEditions = new QMenu(this);
  MenuItemRecapNature = PopupMenuEditions->addAction(QString::fromUtf8("Récapitulation des honoraires par nature..."));
  MenuItemRecap = PopupMenuEditions->addAction(QString::fromUtf8("Etat récapitulatif des honoraires..."));
  PopupMenuEditions->addSeparator();
  MenuItemCerfa = PopupMenuEditions->addAction("Cerfa DAS2...");
  CBoutonEditions->setMenu(PopupMenuEditions);
  // The check runs while the menu is about to open, so the entries already have their enabled
  // state when they appear.
  connect(PopupMenuEditions, &QMenu::aboutToShow, this, [this] { Executer([this] { PreparerEditions(); }); });
  BitBtnParametres = bouton("BitBtnParametres", "&Paramètres...");
  BitBtnGenEDI = bouton("BitBtnGenEDI", "&Gen.EDI...");

  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The context menu has no handlers of its own: each entry clicks its button. A click on a
  // disabled button does nothing, so a menu entry cannot get past the state MAJBoutons gave its
  // button.
  for (auto [b, a] : {std::pair{BitBtnTiers, MenuItemTiers}, {BitBtnAjouter, MenuItemAjouter}, {BitBtnSaisir, MenuItemSaisir},
                      {BitBtnSupprimer, MenuItemSupprimer}, {BitBtnParametres, MenuItemParametres}})
    connect(a, &QAction::triggered, b, &QPushButton::click);
  connect(BitBtnTiers, &QPushButton::clicked, this, [this] {
    Executer([this] {
      // With no current row the card opens on code 0 as a dossier card. With one, TierCom "C"
      // opens the common card.
      const TBeneficiaireDas2* b = Courant();
      GererFicheTiers(b ? b->TierCode : 0, true, b && b->TierCom == "C", false);
    });
  });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(); }); });
  connect(BitBtnSaisir, &QPushButton::clicked, this, [this] { Executer([this] { Saisir(); }); });
  connect(DBGridDas2, &QTableWidget::cellDoubleClicked, this, [this] { Executer([this] { Saisir(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });
  connect(BitBtnParametres, &QPushButton::clicked, this, [this] { Executer([this] { Parametres(); }); });
  connect(BitBtnGenEDI, &QPushButton::clicked, this, [this] { Executer([this] { GenererEDI(); }); });
  connect(MenuItemRecap, &QAction::triggered, this, [this] {
    Executer([this] {
      ImprimerRecapDas2(FDas2, FListe);
      MAJBoutons();
    });
  });
  connect(MenuItemRecapNature, &QAction::triggered, this, [this] {
    Executer([this] {
      // Code 0 with an empty TIER_COM goes with the whole list here, where the entry window passes
      // one beneficiary's pair. A false return means nothing was printed.
      if (!ImprimerRecapDetailDas2(FDas2, FListe, 0, std::string())) KelMessageDlg::Afficher("Aucune données à éditer !", mtWarning, mbOKSeul);
      if (!FListe.empty()) DBGridDas2->selectRow(0);
      MAJBoutons();
    });
  });
  connect(MenuItemCerfa, &QAction::triggered, this, [this] {
    Executer([this] {
      TApercuCerfaDAS2 apercu;
      apercu.Executer(FDas2);
      MAJBoutons();
    });
  });

  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnTiers, BitBtnAjouter, BitBtnSaisir, BitBtnSupprimer, CBoutonEditions, BitBtnParametres, BitBtnGenEDI})
    boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  setMinimumSize(666, 137);
  resize(760, 420);
  ApresCreation();
}

// The pointer goes into FListe, so it dies at the next ChargerGrille, which replaces the vector.
// Copy what is needed before reloading. The upper bound also covers a current row beyond the list.
const TBeneficiaireDas2* TFormAsDas2::Courant() const {
  const int r = DBGridDas2->currentRow();
  return r >= 0 && r < static_cast<int>(FListe.size()) ? &FListe[static_cast<size_t>(r)] : nullptr;
}

void TFormAsDas2::Ouvrir() {
  TAttente attente("AttenteDAS2");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  // One step for each stored detail row checked.
  attente.SetValeurMax(KELBdd::CompterNbEnregTable("DB_D_REVISION", "DAS2_DETAIL"));
  // Executer runs this function while the wait window is up. FDas2.Ouvrir calls back with a text
  // for each step, and pas counts those calls: the third one puts the bar at 3 out of the row
  // count set above.
  attente.SurTraitement = [this](TAttente* Sender) {
    int pas = 0;
    FDas2.Ouvrir([Sender, &pas](const std::string& T) {
      if (Sender == nullptr) return;
      Sender->SetTexte(T);
      Sender->SetPosition(++pas);
    });
  };
  attente.Executer();
  // The title is read after the opening pass, as it comes from the opened return.
  setWindowTitle(Q(FDas2.Titre()));
}

int TFormAsDas2::AfficherFeuille() {
  // Stays mrCancel when the opening fails: Executer shows the error, the window is not shown and
  // the caller sees a cancel.
  int r = mrCancel;
  Executer([this, &r] {
    Ouvrir();
    ChargerGrille();
    MAJBoutons();
    if (!FListe.empty()) DBGridDas2->selectRow(0);
    // Generation is off in one case out of four: client access mode without the collaborator's web
    // accounting access. MAJBoutons does not touch this button, so the state set here lasts while
    // the window is open.
    BitBtnGenEDI->setEnabled(!(DataModuleBDDCommun().ModeAccesClient() && !ConnexionCollaborateur().AccesCollabComptaEntWeb()));
    r = ExecuterModal(*this);
  });
  return r;
}

// Takes a fresh copy of the beneficiaries and rebuilds the rows in the same order, which keeps row
// and index equal. It neither restores the selection nor updates the buttons; the callers do both.
void TFormAsDas2::ChargerGrille() {
  FListe = FDas2.Beneficiaires();
  DBGridDas2->setRowCount(static_cast<int>(FListe.size()));
  for (int r = 0; r < static_cast<int>(FListe.size()); ++r) {
    const TBeneficiaireDas2& b = FListe[static_cast<size_t>(r)];
    const QString textes[] = {Q(b.Compte), Q(b.RaisonSociale), Q(b.Profession), Q(KELFormater::Nombre(b.Montant, ktcMonnetaire))};
    for (int c = 0; c < 4; ++c) {
      auto* i = new QTableWidgetItem(textes[c]);
      if (c == 0) i->setBackground(QColor(255, 255, 225));
      if (c == 3) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table owns the item from here and deletes the one it replaces, so reloading needs no
      // cleaning up.
      DBGridDas2->setItem(r, c, i);
    }
  }
  AjusterLargeurColonnes();
}

// A beneficiary is known by its code and TierCom together, as a dossier card and a common one may
// share a code. Without a match the selection stays as it was.
void TFormAsDas2::Selectionner(int32_t Code, const std::string& Com) {
  for (size_t i = 0; i < FListe.size(); ++i)
    if (FListe[i].TierCode == Code && FListe[i].TierCom == Com) DBGridDas2->selectRow(static_cast<int>(i));
}

// Depends on FListe alone, so call it after the reload. Tiers, Ajouter and Parametres stay usable
// on an empty list, since they are the ways to fill it.
void TFormAsDas2::MAJBoutons() {
  const bool lignes = !FListe.empty();
  for (QPushButton* b : {BitBtnSaisir, BitBtnSupprimer, CBoutonEditions}) b->setEnabled(lignes);
  MenuItemSaisir->setEnabled(lignes);
  MenuItemSupprimer->setEnabled(lignes);
}

void TFormAsDas2::AjusterLargeurColonnes() {
  int autres = 0;
  for (int c = 0; c < DBGridDas2->columnCount(); ++c)
    if (c != 1 && !DBGridDas2->isColumnHidden(c)) autres += DBGridDas2->columnWidth(c);
  // With the first widths the others take 100 + 150 + 100 = 350: a grid 740 wide leaves 740 - 350
  // - 96 = 294 for the name, and one 400 wide would give -46, raised to 40.
  DBGridDas2->setColumnWidth(1, std::max(40, DBGridDas2->width() - autres - 96));
}

void TFormAsDas2::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  AjusterLargeurColonnes();
}

void TFormAsDas2::Ajouter() {
  const std::vector<TBeneficiaireDas2> candidats = FDas2.Candidats();
  if (candidats.empty()) {
    // With no card left to offer, the third party window opens straight in forced add;
    // GererFicheTiers then adds what was created and reloads the grid.
    GererFicheTiers(0, false, false, true);
    return;
  }
  TMemTable table;
  table.FieldDefs().Add("KBM_TIER_RS", ftString, 30);
  table.FieldDefs().Add("KBM_CPT_CODE", ftString, 13);
  table.FieldDefs().Add("KBM_TIER_CODE", ftInteger);
  table.FieldDefs().Add("KBM_TIER_COM", ftString, 1);
  table.Open();
  table.FieldByName("KBM_TIER_RS").SetDisplayLabel("Raison Sociale");
  table.FieldByName("KBM_CPT_CODE").SetDisplayLabel("Compte comptable");
  // The code and TIER_COM are hidden from the user but travel with the row, as they are what
  // identifies the card chosen.
  table.FieldByName("KBM_TIER_CODE").SetVisible(false);
  table.FieldByName("KBM_TIER_COM").SetVisible(false);
  for (const TBeneficiaireDas2& c : candidats) {
    table.Append();
    table.FieldByName("KBM_TIER_RS").SetAsString(c.RaisonSociale);
    table.FieldByName("KBM_CPT_CODE").SetAsString(c.Compte);
    table.FieldByName("KBM_TIER_CODE").SetAsInteger(c.TierCode);
    table.FieldByName("KBM_TIER_COM").SetAsString(c.TierCom);
    table.Post();
  }
  table.First();
  if (!ChoisirDansLignes(table, "Sélection", "Compte comptable", "KBM_CPT_CODE", "", [](TChoixEnreg& c) {
        c.Majuscule = ecUpperCase;
        c.NbCar = 30;
        c.TitreGrille = true;
      }))
    return;
  // After an accepted choice the table stands on the chosen row, so the key is read from it.
  const int32_t code = table.FieldByName("KBM_TIER_CODE").AsInteger();
  const std::string com = Trim(table.FieldByName("KBM_TIER_COM").AsString());
  FDas2.AjouterBeneficiaire(code, com);
  ChargerGrille();
  Selectionner(code, com);
  MAJBoutons();
}

void TFormAsDas2::GererFicheTiers(int32_t Code, bool BoutonGestion, bool Commun, bool ForcerAjout) {
  std::vector<int32_t> crees;
  {
    TFormTiers fiche(this);
    fiche.AfficherFeuille(Code, BoutonGestion, ForcerAjout, Commun ? tatCommun : tatDossier);
    // Copied before the block ends, because the list belongs to the window destroyed there.
    crees = fiche.ListeDernierAjout;
  }
  // Created cards are added with an empty TIER_COM, that is as dossier cards, and before the
  // reload so that they show in the grid.
  for (int32_t c : crees) FDas2.AjouterBeneficiaire(c, std::string());
  ChargerGrille();
  if (Code != 0) Selectionner(Code, Commun ? "C" : "");
  MAJBoutons();
}

void TFormAsDas2::Supprimer() {
  const TBeneficiaireDas2* b = Courant();
  if (b == nullptr) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer les informations DAS2 de ce tiers ?", mtConfirmation, mbYesNo) == mrYes) {
    // b still points into FListe here; the reload below ends its life, so nothing may use it after
    // that.
    TDas2::SupprimerBeneficiaire(b->TierCode, b->TierCom);
    ChargerGrille();
  }
  MAJBoutons();
}

void TFormAsDas2::Saisir() {
  const TBeneficiaireDas2* b = Courant();
  if (b == nullptr) return;
  // The key is copied because ChargerGrille replaces the vector b points into, and the same
  // beneficiary has to be selected again afterwards.
  const int32_t code = b->TierCode;
  const std::string com = b->TierCom;
  {
    TFormAsDas2Saisie saisie(FDas2, this);
    saisie.DatePerDeb = FDas2.Perdeb();
    saisie.DatePerFin = FDas2.Perfin();
    saisie.TierCode = code;
    saisie.TierCom = com;
    saisie.ShowModal();
  }
  ChargerGrille();
  Selectionner(code, com);
  MAJBoutons();
}

void TFormAsDas2::Parametres() {
  // The period type the return was opened with, to be compared with the one stored once the
  // settings window has closed.
  const int32_t type = FDas2.TypePeriode();
  {
    TFormAsDas2Param p(this);
    p.ShowModal();
  }
  // Another period means other entries, so the return is opened again in full: going from 0 to 1
  // does it. With the type unchanged, rereading the settings is enough and the list stays as it
  // is.
  if (TDas2::TypePeriodeEnregistre() != type) {
    Ouvrir();
    ChargerGrille();
  } else {
    FDas2.RelireParametres();
  }
  if (!FListe.empty()) DBGridDas2->selectRow(0);
  MAJBoutons();
}

void TFormAsDas2::PreparerEditions() {
  // Checked each time the menu opens, as an entry made in between can change the sums. The entries
  // are enabled again as soon as the check passes.
  const bool positives = TDas2::SommesNaturePositives();
  if (!positives) KelMessageDlg::Afficher(MessageNegatif, mtInformation, mbOKSeul);
  for (QAction* a : {MenuItemRecapNature, MenuItemRecap, MenuItemCerfa}) a->setEnabled(positives);
}

void TFormAsDas2::GenererEDI() {
  if (!TDas2::SommesNaturePositives()) {
    KelMessageDlg::Afficher(MessageNegatifEDI, mtInformation, mbOKSeul);
    return;
  }
  // The window keeps a reference to FDas2 and is a local closed before this method returns, so the
  // return outlives it.
  TFormAsDas2EDI edi(FDas2, this);
  edi.ShowModal();
}

}  // namespace kel
