// The group management window (see F_GestSocMembres.h).
#include "yearend/corporatetax/qt/F_GestSocMembres.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <tuple>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/KELValSQL.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"
#include "ui/FormIntErreurs.h"
#include "ui/TAttente.h"
#include "ui/qt/DataModuleTheme.h"
#include "yearend/corporatetax/qt/ApercuSaisiesGroupe.h"
#include "yearend/corporatetax/qt/EditionsGroupeIS.h"
#include "yearend/corporatetax/qt/F_DetailSocMembre.h"

namespace kel {

namespace {

// The parent's colour is tested first in RafraichirGrille, so a row that is the parent is green
// and bold, whatever else it is.
const QColor CouleurMere(204, 255, 204);
const QColor CouleurSaisi(255, 255, 204);

// Column numbers of the grid. Column 0 is the blank fixed one, so the names run from 1 to 10
// (ColLsm is 9, ColCA is 10). The header labels, the widths, and the marques and textes arrays of
// RafraichirGrille follow this order: a column inserted here must be inserted in each of them, and
// the count of 11 raised.
enum { ColCode = 1, ColRS, ColSiren, ColNic, ColSortie, ColPremEx, ColSortieNP1, ColPremExNP1, ColLsm, ColCA };

// Image Index of the program's icons, in white on a selected row when Selection; the style's own when the
// icons are not installed.
QIcon IconeMarque(int Index, bool Selection, const QWidget& Fenetre) {
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  if (!icones.IndiceValide(Index))
    return Fenetre.style()->standardIcon(Index == TFormGestSocMembres::ImagePremierExercice ? QStyle::SP_DialogApplyButton : QStyle::SP_ArrowForward);
  QIcon icone(QPixmap::fromImage(icones.Rendre(Index, 16, 16)));
  // The second pixmap is stored under the Selected mode of the same icon, so the view switches to
  // the white drawing by itself when the row is highlighted and nothing has to be redrawn on a
  // selection change.
  if (Selection) icone.addPixmap(QPixmap::fromImage(icones.Rendre(Index, 16, 16, clWhite)), QIcon::Selected);
  return icone;
}

}  // namespace

// Builds the widgets and their connections; no group exists yet. The slots therefore test FGroupe,
// or go through a method that does, and the grid stays empty until AfficherFeuille.
TFormGestSocMembres::TFormGestSocMembres(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestSocMembres");
  setWindowTitle(QString::fromUtf8("Liste des sociétés membres"));
  resize(900, 420);
  DBAdvGridSocietesFilles = new QTableWidget(0, 11, this);
  DBAdvGridSocietesFilles->setObjectName("DBAdvGridSocietesFilles");
  DBAdvGridSocietesFilles->setHorizontalHeaderLabels({"", "Code", "Raison sociale", "SIREN", "NIC", "Sortie", "1 er Ex.", "Sortie N+1",
                                                      "1 er Ex. N+1", "", "CA CVAE (2059E)"});
  const int largeurs[11] = {10, 64, 184, 75, 55, 85, 85, 85, 85, 0, 0};
  for (int c = 0; c < 11; ++c) DBAdvGridSocietesFilles->setColumnWidth(c, largeurs[c]);
  // Hidden but filled: LsmCourant reads the key of the selected member from the text of this
  // column, so it must stay in the grid.
  DBAdvGridSocietesFilles->setColumnHidden(ColLsm, true);
  DBAdvGridSocietesFilles->setColumnHidden(ColCA, true);
  DBAdvGridSocietesFilles->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBAdvGridSocietesFilles->setSelectionMode(QAbstractItemView::SingleSelection);
  DBAdvGridSocietesFilles->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The enabled buttons and the menu captions depend on the selected row, so they are worked out
  // again whenever the current cell changes, by the user or by RafraichirGrille.
  connect(DBAdvGridSocietesFilles, &QTableWidget::currentCellChanged, this, [this] { MajBoutons(); });

  BtnAjouter = new QPushButton("&Ajouter...", this);
  BtnAjouter->setObjectName("BtnAjouter");
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { Ajouter(); });
  BtnModifier = new QPushButton("&Modifier...", this);
  BtnModifier->setObjectName("BtnModifier");
  connect(BtnModifier, &QPushButton::clicked, this, [this] { Modifier(); });
  // A double click obeys the state of the button, so a row that may not be modified does not open
  // its detail this way either.
  connect(DBAdvGridSocietesFilles, &QTableWidget::cellDoubleClicked, this, [this] {
    if (BtnModifier->isEnabled()) Modifier();
  });
  BtnSupprimer = new QPushButton("&Supprimer", this);
  BtnSupprimer->setObjectName("BtnSupprimer");
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { Supprimer(); });
  BtnEntrerSortir = new QPushButton(QString::fromUtf8("Entrer/Sortir société"), this);
  BtnEntrerSortir->setObjectName("BtnEntrerSortir");
  MenuEntrerSortir = new QMenu(BtnEntrerSortir);
  ActionSortieN = MenuEntrerSortir->addAction("Sur N");
  ActionSortieNP1 = MenuEntrerSortir->addAction("Sur N+1");
  BtnEntrerSortir->setMenu(MenuEntrerSortir);
  BtnPremierExercice = new QPushButton("Premier exercice", this);
  BtnPremierExercice->setObjectName("BtnPremierExercice");
  MenuPremierExercice = new QMenu(BtnPremierExercice);
  ActionPremierN = MenuPremierExercice->addAction("Sur N");
  ActionPremierNP1 = MenuPremierExercice->addAction("Sur N+1");
  BtnPremierExercice->setMenu(MenuPremierExercice);
  // Turns an action on a member key into a slot. The key is read when the menu item is chosen, not
  // when the slot is built. An exception is shown here because it must not escape into Qt's event
  // loop, and the grid is read again even after a failure, so the marks shown are those of the
  // table.
  const auto surLigne = [this](auto Action) {
    return [this, Action] {
      const int32_t lsm = LsmCourant();
      if (!FGroupe || lsm <= 0) return;
      try {
        Action(lsm);
      } catch (const std::exception& e) {
        KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
      }
      RafraichirGrille();
    };
  };
  // The flag names the year: false toggles the mark of N, true the mark of N+1. The same holds for
  // the first exercises below.
  connect(ActionSortieN, &QAction::triggered, this, surLigne([this](int32_t l) { FGroupe->BasculerSortie(l, false); }));
  connect(ActionSortieNP1, &QAction::triggered, this, surLigne([this](int32_t l) { FGroupe->BasculerSortie(l, true); }));
  connect(ActionPremierN, &QAction::triggered, this, surLigne([this](int32_t l) { FGroupe->BasculerPremierExercice(l, false); }));
  connect(ActionPremierNP1, &QAction::triggered, this, surLigne([this](int32_t l) { FGroupe->BasculerPremierExercice(l, true); }));
  BtnSocMembres = new QPushButton("Soc. membres", this);
  BtnSocMembres->setObjectName("BtnSocMembres");
  BtnSocSorties = new QPushButton("Soc. sorties    ", this);
  BtnSocSorties->setObjectName("BtnSocSorties");
  // Each entry pairs a button with its list kinds for N and for N+1, turned into int as
  // EditerListe takes them. The kinds are copied into the lambdas (n = n) because a structured
  // binding cannot be captured by name before C++20, and because they must outlive the loop.
  for (auto [bouton, n, np1] : {std::tuple{BtnSocMembres, int(tNonSorties), int(tNonSortiesNp1)}, std::tuple{BtnSocSorties, int(tSorties), int(tSortiesNp1)}}) {
    auto* menu = new QMenu(bouton);
    connect(menu->addAction("Sur N"), &QAction::triggered, this, [this, n = n] { EditerListe(n); });
    connect(menu->addAction("Sur N+1"), &QAction::triggered, this, [this, np1 = np1] { EditerListe(np1); });
    bouton->setMenu(menu);
  }
  BtnEtatsSaisis = new QPushButton("Etats saisis     ", this);
  BtnEtatsSaisis->setObjectName("BtnEtatsSaisis");
  connect(BtnEtatsSaisis, &QPushButton::clicked, this, [this] { LancementEditionsSaisies(0); });
  PopupGrille = new QMenu(DBAdvGridSocietesFilles);
  PopupGrille->setObjectName("PopupGrille");
  PopupAjouter = PopupGrille->addAction("Ajouter");
  connect(PopupAjouter, &QAction::triggered, this, [this] { Ajouter(); });
  PopupSupprimer = PopupGrille->addAction("Supprimer");
  connect(PopupSupprimer, &QAction::triggered, this, [this] { Supprimer(); });
  PopupDetail = PopupGrille->addAction(QString::fromUtf8("Détail"));
  connect(PopupDetail, &QAction::triggered, this, [this] { Modifier(); });
  PopupSortieN = PopupGrille->addAction("Sortir (N)");
  // The popup entry triggers the action of the button's menu instead of repeating its work, so
  // both follow the same path through surLigne.
  connect(PopupSortieN, &QAction::triggered, ActionSortieN, &QAction::trigger);
  PopupSortieNP1 = PopupGrille->addAction("Sortir (N+1)");
  connect(PopupSortieNP1, &QAction::triggered, ActionSortieNP1, &QAction::trigger);
  PopupActualiser = PopupGrille->addAction("Actualiser");
  connect(PopupGrille, &QMenu::aboutToShow, this, [this] { PreparerPopup(); });
  // With this policy the grid emits customContextMenuRequested instead of handling the menu
  // itself. For a scrolling view the position is relative to the viewport, not to the whole
  // widget, hence the conversion through the viewport; the headers would otherwise shift the menu.
  DBAdvGridSocietesFilles->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBAdvGridSocietesFilles, &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) {
    PopupGrille->popup(DBAdvGridSocietesFilles->viewport()->mapToGlobal(Pos));
  });
  BtnFermer = new QPushButton("&Fermer", this);
  BtnFermer->setObjectName("BtnFermer");
  BtnFermer->setAutoDefault(false);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // Fermeture decides whether the window may close: it sets CanClose to false to keep it open and
  // otherwise leaves it untouched.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) { Fermeture(CanClose); };

  auto* boutons = new QVBoxLayout;
  for (QPushButton* b : {BtnAjouter, BtnSupprimer, BtnModifier, BtnEntrerSortir, BtnPremierExercice, BtnSocMembres, BtnSocSorties, BtnEtatsSaisis}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  auto* l = new QHBoxLayout(this);
  l->addWidget(DBAdvGridSocietesFilles, 1);
  l->addLayout(boutons);
  ApresCreation();
}

// Defined here, where TApercuSaisiesGroupe is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it. The members are destroyed in reverse order of
// declaration, so the preview goes before the group it was built on.
TFormGestSocMembres::~TFormGestSocMembres() = default;

void TFormGestSocMembres::AfficherFeuille(const std::string& DosCode, TDateTime DateFin, int32_t Millesime, bool SeuleCVAE) {
  // On a second opening the preview is released before its group is replaced, then built again on
  // the new one.
  FApercuSaisies.reset();
  FGroupe = std::make_unique<TGestSocMembres>(DosCode, DateFin, Millesime, SeuleCVAE);
  FApercuSaisies = std::make_unique<TApercuSaisiesGroupe>(*FGroupe);
  FGroupe->AttribuerClesTri();
  // An empty member table is filled without asking, as the question is not evaluated when vide is
  // true. Otherwise the user chooses between a refresh and the rows as they stand.
  const bool vide = KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE") == 0;
  if (vide || KelMessageDlg::Afficher("Voulez-vous réactualiser les états groupes à partir des dossiers filles ?", mtConfirmation,
                                      mbYesNo) == mrYes) {
    {
      // The wait window lives in its own block so that it is gone before the error window may
      // open.
      TAttente attente("AttenteRecupDonnee");
      attente.SetTitre("Récupération des données...");
      attente.SetTexte("Traitement en cours...");
      attente.SurTraitement = [this](TAttente* Sender) {
        // The callback keeps a plain pointer to the wait window. It must not outlive that window,
        // which is why TexteAttente is cleared both on failure and after a normal end.
        FGroupe->TexteAttente = [Sender](const std::string& Texte) {
          if (Sender != nullptr) Sender->SetTexte(Texte);
        };
        FGroupe->ActualiserListeMembres();
      };
      try {
        attente.Executer();
      } catch (...) {
        FGroupe->TexteAttente = nullptr;
        throw;
      }
      FGroupe->TexteAttente = nullptr;
    }
    // Reached when the refresh ran to its end: an exception leaves the method before this line,
    // and a declined refresh skips it.
    FGroupe->MajEtatsGroupesFilles = true;
    // The members processed and the engine's errors, in the error window when something went wrong.
    const bool erreur = std::any_of(FGroupe->Erreurs.begin(), FGroupe->Erreurs.end(),
                                    [](const std::string& e) { return e.rfind("Données récupérées", 0) != 0; });
    // Erreurs mixes progress lines, which start with "Données récupérées", with real errors. A
    // single line with another beginning is enough to open the window, which then lists all of
    // them; with progress lines alone nothing is shown.
    if (erreur) {
      TFormIntErreurs erreurs;
      erreurs.BoutonContinuer = false;
      for (const std::string& e : FGroupe->Erreurs) erreurs.Liste().Ajouter(e);
      erreurs.AfficherModal();
    }
  }
  // Done whether or not the refresh was accepted, and before the grid is filled, so the removed
  // members never appear in it.
  FGroupe->SupprimerAnciensMembres();
  for (int c : {ColSortie, ColPremEx, ColSortieNP1, ColPremExNP1}) DBAdvGridSocietesFilles->setColumnHidden(c, SeuleCVAE);
  RafraichirGrille();
  ExecuterModal(*this);
}

// Empties the grid and reads it again from the table, keeping the selection on the same member by
// its key rather than by its row number, which may change.
void TFormGestSocMembres::RafraichirGrille() {
  // Must be read before the rows are removed, since afterwards there is no current row and the key
  // would be 0.
  const int32_t garde = LsmCourant();
  DBAdvGridSocietesFilles->setRowCount(0);
  if (!FGroupe) return;
  std::string sql =
      "SELECT LSM_CODE, LSM_TRI, DOS_CODE, DOS_SIREN, DOS_NIC, DOS_RS, LSM_CESSEE_MEMBRE, LSM_PREM_EX, LSM_CESSEE_MEMBRE_NP1, "
      "LSM_PREM_EX_NP1, LSM_CA_2059E FROM LISTE_SOCIETE_MEMBRE";
  // Outside the CVAE window the members marked as not integrated are left out; a null mark counts
  // as integrated. The OR stands without parentheses because it is the whole condition: a further
  // AND would need them.
  if (!FGroupe->UniquementGestionCVAE) sql += " WHERE LSM_NON_INTEGRE_FISC = " + KELValSQLJet::Instance().Booleen(false) + " OR LSM_NON_INTEGRE_FISC IS NULL";
  sql += " ORDER BY LSM_TRI, DOS_CODE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
  int selection = 0;
  for (; !q->Eof(); q->Next()) {
    const int r = DBAdvGridSocietesFilles->rowCount();
    DBAdvGridSocietesFilles->insertRow(r);
    const std::string code = q->FieldByName("DOS_CODE").AsString();
    const bool mere = code == FGroupe->FSocMere, saisi = code == CodeMembreSaisi;
    // A null mark reads as not set, so a row just inserted with its code and sort key shows no
    // icon unless the table gives the marks a value.
    const auto coche = [&](const char* Champ) { return !q->FieldByName(Champ).IsNull() && q->FieldByName(Champ).AsBoolean(); };
    const bool marques[11] = {false, false, false, false, false, coche("LSM_CESSEE_MEMBRE"), coche("LSM_PREM_EX"),
                              coche("LSM_CESSEE_MEMBRE_NP1"), coche("LSM_PREM_EX_NP1"), false, false};
    const QString textes[11] = {QString(),
                                saisi ? QString("SAISI") : QString::fromStdString(code),
                                QString::fromStdString(q->FieldByName("DOS_RS").AsString()),
                                QString::fromStdString(q->FieldByName("DOS_SIREN").AsString()),
                                QString::fromStdString(q->FieldByName("DOS_NIC").AsString()),
                                QString(),
                                QString(),
                                QString(),
                                QString(),
                                QString::number(q->FieldByName("LSM_CODE").AsInteger()),
                                saisi && !q->FieldByName("LSM_CA_2059E").IsNull()
                                    ? QString::fromStdString(CurrToStr(q->FieldByName("LSM_CA_2059E").AsCurrency()))
                                    : QString()};
    for (int c = 0; c < 11; ++c) {
      // Every cell gets an item, even a blank one: the row colour needs it, and Ajouter reads the
      // key item without a null test. setItem gives the item to the table, which deletes it.
      auto* item = new QTableWidgetItem(textes[c]);
      if (mere) {
        item->setBackground(CouleurMere);
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
      } else if (saisi) {
        item->setBackground(CouleurSaisi);
      }
      // The real code is kept beside the text because an entered member displays "SAISI" instead.
      // CodeCourant reads this value, never the text.
      item->setData(Qt::UserRole, QString::fromStdString(code));
      // The leaving marks show image 112, the first-exercise marks image 67 (drawn selected with the row).
      if (marques[c]) {
        const int image = c == ColSortie || c == ColSortieNP1 ? ImageSortie : ImagePremierExercice;
        // This value, not the icon, is what MajBoutons tests to know whether a mark is set; a cell
        // without a mark has no value under this role.
        item->setData(RoleImage, image);
        item->setIcon(IconeMarque(image, image == ImagePremierExercice, *this));
      }
      DBAdvGridSocietesFilles->setItem(r, c, item);
    }
    if (q->FieldByName("LSM_CODE").AsInteger() == garde) selection = r;
  }
  // If the member selected before is gone, no row matched and selection is still 0, so the first
  // row is taken.
  if (DBAdvGridSocietesFilles->rowCount() > 0) DBAdvGridSocietesFilles->setCurrentCell(selection, ColCode);
  // Called explicitly because an empty grid skips setCurrentCell, and its buttons must still be
  // set.
  MajBoutons();
}

// Returns 0 when no row is selected, and the callers take 0 or less as "nothing to do".
int32_t TFormGestSocMembres::LsmCourant() const {
  const int r = DBAdvGridSocietesFilles->currentRow();
  const QTableWidgetItem* i = r >= 0 ? DBAdvGridSocietesFilles->item(r, ColLsm) : nullptr;
  return i == nullptr ? 0 : i->text().toInt();
}

// An empty result means either no selected row or a member without a code. Callers that accept an
// empty code must also check LsmCourant.
std::string TFormGestSocMembres::CodeCourant() const {
  const int r = DBAdvGridSocietesFilles->currentRow();
  const QTableWidgetItem* i = r >= 0 ? DBAdvGridSocietesFilles->item(r, ColCode) : nullptr;
  return i == nullptr ? std::string() : i->data(Qt::UserRole).toString().toStdString();
}

void TFormGestSocMembres::MajBoutons() {
  const std::string code = CodeCourant();
  const bool ligne = LsmCourant() > 0;
  // Deletion is offered for an entered member or a row without a code, not for a dossier member.
  // Supprimer repeats the test before it deletes.
  BtnSupprimer->setEnabled(ligne && (code == CodeMembreSaisi || code.empty()));
  const int r = DBAdvGridSocietesFilles->currentRow();
  const auto marque = [this, r](int C) {
    const QTableWidgetItem* i = r >= 0 ? DBAdvGridSocietesFilles->item(r, C) : nullptr;
    return i != nullptr && i->data(RoleImage).isValid();
  };
  const bool sortieN = marque(ColSortie), sortieNP1 = marque(ColSortieNP1);
  // The caption tells what the click will do, not the present state: a member already marked as
  // out in N gets "Entrer (N)", an unmarked one "Sortir (N)".
  ActionSortieN->setText(sortieN ? "Entrer (N)" : "Sortir (N)");
  ActionSortieNP1->setText(sortieNP1 ? "Entrer (N+1)" : "Sortir (N+1)");
  PopupSortieN->setText(ActionSortieN->text());
  PopupSortieNP1->setText(ActionSortieNP1->text());
  PopupSupprimer->setEnabled(BtnSupprimer->isEnabled());
  const bool cvae = FGroupe && FGroupe->UniquementGestionCVAE;
  // In the CVAE window a dossier member's figures come from its dossier only.
  BtnModifier->setEnabled(ligne && !(cvae && code != CodeMembreSaisi));
  BtnEntrerSortir->setVisible(!cvae);
  BtnPremierExercice->setVisible(!cvae);
  BtnSocMembres->setVisible(!cvae);
  BtnSocSorties->setVisible(!cvae);
  BtnEtatsSaisis->setVisible(!cvae);
  // The group object follows the selection: SocieteSortie holds the N exit mark of the current row
  // and is false when no row is selected.
  if (FGroupe) FGroupe->SocieteSortie = sortieN;
}

void TFormGestSocMembres::PreparerPopup() {
  MajBoutons();
  // isHidden gives the button's own state as set by MajBoutons, whereas isVisible would also be
  // false when a parent is not shown.
  const bool sorties = !BtnEntrerSortir->isHidden();
  PopupSortieN->setVisible(sorties);
  PopupSortieNP1->setVisible(sorties);
  PopupDetail->setEnabled(BtnModifier->isEnabled());
}

void TFormGestSocMembres::Supprimer() {
  const int32_t lsm = LsmCourant();
  const std::string code = CodeCourant();
  if (!FGroupe || lsm <= 0 || !(code == CodeMembreSaisi || code.empty())) return;
  if (KelMessageDlg::Afficher("Supprimer l'enregistrement ?", mtConfirmation, mbOKCancel) != mrOk) return;
  {
    // Both deletes share one transaction, validated after the second, and the detail rows go
    // before the member they refer to. The block ends the transaction before the grid reads the
    // table again.
    TTransactionEcriture transaction(KELBdd::ObtenirBase("DB_D_COMPTA"));
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d", lsm));
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", lsm));
    transaction.Valider();
  }
  FGroupe->FModeModif = true;
  RafraichirGrille();
}

void TFormGestSocMembres::Ajouter() {
  if (!FGroupe) return;
  // The row is created before the detail window opens, because that window works on an existing
  // key. The sort key "Z" places the member after those whose keys compare lower.
  const int32_t lsm = KELBdd::ExecuterSQLInsert("DB_D_COMPTA",
                                                "INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI) VALUES (" +
                                                    KELValSQLJet::Instance().Texte(CodeMembreSaisi) + ", " + KELValSQLJet::Instance().Texte("Z") + ")",
                                                true);
  // Set before the window is shown: the table has already changed, so the closing question is due
  // even if the detail fails to open.
  FGroupe->FModeModif = true;
  try {
    TFormDetailSocMembre detail(*FGroupe, FApercuSaisies.get(), this);
    detail.AfficherFeuille(tAjout, lsm, FGroupe->UniquementGestionCVAE, "");
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
  RafraichirGrille();
  // The refresh keeps the former selection, so the new member is looked for by its key. If its row
  // is not in the grid, the selection stays where the refresh put it.
  for (int r = 0; r < DBAdvGridSocietesFilles->rowCount(); ++r)
    if (DBAdvGridSocietesFilles->item(r, ColLsm)->text().toInt() == lsm) DBAdvGridSocietesFilles->setCurrentCell(r, ColCode);
}

void TFormGestSocMembres::EditerListe(int Type) {
  if (!FGroupe) return;
  try {
    TFormEditionSocMembres edition;
    // Charger returns false when the list is empty; the user is then told so and no preview opens.
    if (!edition.Charger(static_cast<TEdSocMembre>(Type), FGroupe->FSocMere, FGroupe->UniquementGestionCVAE)) {
      KelMessageDlg::Afficher("Il n'existe aucun enregistrement pour ces critéres", mtWarning, mbOKSeul);
      return;
    }
    edition.PrevisualiserModal();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

void TFormGestSocMembres::LancementEditionsSaisies(int32_t CodeLsm) {
  if (!FApercuSaisies) return;
  try {
    FApercuSaisies->LancementEditionsSaisies(CodeLsm);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

void TFormGestSocMembres::Modifier() {
  const int32_t lsm = LsmCourant();
  // The button's state is tested again because the popup menu also leads here.
  if (!FGroupe || lsm <= 0 || !BtnModifier->isEnabled()) return;
  const int r = DBAdvGridSocietesFilles->currentRow();
  try {
    TFormDetailSocMembre detail(*FGroupe, FApercuSaisies.get(), this);
    detail.AfficherFeuille(tModif, lsm, FGroupe->UniquementGestionCVAE, DBAdvGridSocietesFilles->item(r, ColRS)->text().toStdString());
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
  // Read again even after an error, since the detail window may have written some columns before
  // it.
  RafraichirGrille();
}

// Asks about the group's statements when something has changed. Yes generates them and then
// closes, No closes without generating, Cancel keeps the window open with the change still
// flagged.
void TFormGestSocMembres::Fermeture(bool& CanClose) {
  if (!FGroupe || !FGroupe->FModeModif) return;
  const int reponse = KelMessageDlg::Afficher("Les informations ont été modifiées. Souhaitez-vous mettre à jour les données extra-comptables ?",
                                              mtConfirmation, mbYesNoCancel);
  if (reponse == mrCancel) {
    CanClose = false;
    return;
  }
  if (reponse == mrYes) {
    try {
      TAttente attente("AttenteMAJLiasse");
      attente.SetTitre("Patientez");
      attente.SurTraitement = [this](TAttente*) { FGroupe->GenererEtatsGroupe(); };
      // The EAbort handler comes ahead of the general one so that no second message follows the
      // wait window's. Both leave FModeModif true, and the next attempt to close asks the question
      // again.
      attente.Executer();
    } catch (const EAbort&) {
      // Said by the wait window; the previous statements are whole and the window stays.
      CanClose = false;
      return;
    } catch (const std::exception& e) {
      // The previous statements are whole: the window stays so that the user may try again or give up.
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
      CanClose = false;
      return;
    }
  }
  // Reached after a successful generation or a No. The answer No drops the flag but undoes
  // nothing: the member rows were written as the changes were made.
  FGroupe->FModeModif = false;
}

}  // namespace kel
