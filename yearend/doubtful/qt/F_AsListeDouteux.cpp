// The list of doubtful customers (see F_AsListeDouteux.h).
#include "yearend/doubtful/qt/F_AsListeDouteux.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include <memory>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ControlesDonnees.h"
#include "yearend/doubtful/Creances.h"
#include "yearend/doubtful/EcritureCreances.h"
#include "yearend/doubtful/ListeDouteux.h"
#include "yearend/doubtful/qt/F_AsGestionMotifCreanceClient.h"
#include "yearend/doubtful/qt/F_EditionsCreances.h"
#include "yearend/doubtful/qt/F_GestionCreancesClients.h"
#include "yearend/doubtful/qt/F_GestionCreancesParamCompte.h"
#include "yearend/doubtful/qt/F_RappComptaDouteux.h"
#include "yearend/doubtful/qt/ChoixCreances.h"

namespace kel {

namespace {

// The work table behind the grid. CreerListeTmpCreance builds it, and the functions that add,
// remove, look for candidates or update figures receive the same name, so they act on the rows
// that RafraichirListe reads.
constexpr const char* ListeLD = "TMP_LISTE_CREANCE";
// These values index TitresLD, the widths set in the constructor and the texts built in
// RafraichirListe, so the four must keep the same order. FTri starts at the literal 1, which has
// to stay equal to ColCompte.
enum { ColTiers, ColCompte, ColRs, ColRv, ColDotation, ColSaisie, ColType, NbColLD };
constexpr const char* TitresLD[NbColLD] = {"", "Compte comptable", "Raison sociale", "Rv", "Dotation / Reprise", "Saisie", "T."};

// The function-local static is built on first use, so the card can be defined without depending on
// the order of static initialisation. Until then it holds an empty function, which
// AfficherFicheTiers tests before calling it.
TFicheTiersDouteux& FicheTiersLD() {
  static TFicheTiersDouteux fiche;
  return fiche;
}

// Reads a flag that may be stored as text or as another type. Null is false. Text is trimmed and
// put in capitals first: " vrai " becomes "VRAI" and is true, while "N" or a blank text is false.
// Other types go through AsBoolean.
bool Coche(const TField& F) {
  if (F.IsNull()) return false;
  if (F.DataType() == ftString || F.DataType() == ftWideString) {
    const std::string v = UpperCase(Trim(F.AsString()));
    return v == "O" || v == "TRUE" || v == "VRAI" || v == "-1" || v == "1";
  }
  return F.AsBoolean();
}

// Looks in CREANCE itself, not in the work table or the grid, so a customer hidden by a filter
// still counts as followed and showEvent does not offer to add it again.
bool ExisteCreance(int32_t TierCode) { return KELBdd::ExisteValeur("DB_D_REVISION", "CREANCE", "TIER_CODE", TierCode); }

}  // namespace

void DefinirFicheTiersDouteux(TFicheTiersDouteux Fiche) { FicheTiersLD() = std::move(Fiche); }

TFormAsListeDouteux::TFormAsListeDouteux(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsListeDouteux");
  setWindowTitle("Liste des tiers douteux et irrécouvrables");
  Grille = new QTableWidget(0, NbColLD, this);
  Grille->setObjectName("DBGridListe");
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->verticalHeader()->hide();
  for (int c = 0; c < NbColLD; ++c) Grille->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(TitresLD[c])));
  Grille->setColumnHidden(ColTiers, true);
  // The first width is a placeholder for the hidden code, hence the loop from 1. The 110 given to
  // the account column gives way to the Stretch mode set just below, which takes the space left by
  // the others.
  const int largeurs[NbColLD] = {0, 110, 220, 30, 110, 45, 25};
  for (int c = 1; c < NbColLD; ++c) Grille->setColumnWidth(c, largeurs[c]);
  Grille->horizontalHeader()->setSectionResizeMode(ColCompte, QHeaderView::Stretch);
  // Key presses reach eventFilter before the table handles them; without this, Enter and Delete in
  // the grid would not act on the current customer.
  Grille->installEventFilter(this);
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (c == ColCompte || c == ColRs) Trier(c);
  });
  // SaisirCreance works on the current row, so the row and column of the double click are not
  // needed.
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Garder([this] { SaisirCreance(); }); });

  EditChercher = new QLineEdit(this);
  EditChercher->setObjectName("EditChercher");
  EditChercher->setToolTip("Recherche par raison sociale");
  EditCompteChercher = new QLineEdit(this);
  EditCompteChercher->setObjectName("EditCompteChercher");
  EditCompteChercher->setToolTip("Recherche par compte");
  // textEdited fires for typing, not for text set by code, so the clear() done by Trier starts no
  // search.
  connect(EditChercher, &QLineEdit::textEdited, this, [this](const QString& t) { Chercher(t, ColRs); });
  connect(EditCompteChercher, &QLineEdit::textEdited, this, [this](const QString& t) { Chercher(t, ColCompte); });
  for (QLineEdit* e : {EditChercher, EditCompteChercher})
    connect(e, &QLineEdit::returnPressed, this, [this] { Garder([this] { SaisirCreance(); }); });

  CheckEviter = new QCheckBox(QString::fromUtf8("E&viter les comptes révisés"), this);
  CheckEviter->setObjectName("CheckEviter");
  CheckEviter->setChecked(true);
  // clicked is emitted for the user's action, not for setChecked, so the default set above and the
  // value set by AfficherFeuille do not run this refresh.
  connect(CheckEviter, &QCheckBox::clicked, this, [this] {
    RafraichirListe();
    ActualiserBoutons();
  });
  CheckRegroupement = new QCheckBox("Regroupement", this);
  CheckRegroupement->setObjectName("CheckRegroupement");
  EditRegroupement = new QLineEdit(this);
  EditRegroupement->setReadOnly(true);
  BtnRegroupement = new QPushButton("...", this);
  LabelRegroupement = new QLabel(this);
  // Unticking forgets the chosen code as well as its filter. Ticking filters nothing by itself:
  // the field is still empty, and Regroupement gives an empty text until ChoisirRegroupement fills
  // it.
  connect(CheckRegroupement, &QCheckBox::clicked, this, [this](bool Coche) {
    if (!Coche) {
      EditRegroupement->clear();
      LabelRegroupement->clear();
    }
    RafraichirListe();
    ActualiserBoutons();
  });
  connect(BtnRegroupement, &QPushButton::clicked, this, [this] { Garder([this] { ChoisirRegroupement(); }); });

  const auto bouton = [this](const char* Texte, const char* Nom, const char* Bulle) {
    auto* b = new QPushButton(QString::fromUtf8(Texte), this);
    b->setObjectName(Nom);
    if (*Bulle != 0) b->setToolTip(QString::fromUtf8(Bulle));
    // In a dialog a push button is auto-default, and Enter typed in a search field could then
    // press one of these buttons on top of the field's own returnPressed action.
    b->setAutoDefault(false);
    return b;
  };
  BtnSaisir = bouton("Sa&isir créance...", "BtnSaisir", "");
  BtnAjouter = bouton("&Ajouter douteux...", "BtnAjouter", "Ajoute un tiers dans la liste des tiers douteux");
  BtnSupprimer = bouton("&Supprimer douteux...", "BtnSupprimer", "Supprime un tiers de la liste des tiers douteux");
  BtnTiers = bouton("&Tiers", "BtnTiers", "Voir la fiche des tiers");
  BtnParametres = bouton("&Paramètres...", "BtnParametres", "");
  BtnMotifs = bouton("Gestion des &motifs...", "BtnMotifs", "");
  BtnSupprEcr = bouton("S&uppr Ecr.", "BtnSupprEcr", "");
  BtnVisuEcr = bouton("&Visu. Ecr.", "BtnVisuEcr", "");
  BtnEditions = bouton("Editions", "BtnEditions", "");
  BtnEcriture = bouton("E&criture", "BtnEcriture", "");
  BtnFermer = bouton("&Fermer", "BtnFermer", "");
  auto* menu = new QMenu(BtnEcriture);
  ActionCreerEcritures = menu->addAction(QString::fromUtf8("Créer les écritures..."));
  ActionRapprochement = menu->addAction("Rapprochement...");
  BtnEcriture->setMenu(menu);
  auto* editions = new QMenu(BtnEditions);
  ActionFiches = editions->addAction("Fiches de clients douteux...");
  ActionIncidence = editions->addAction(QString::fromUtf8("Incidence sur le résultat..."));
  ActionIrrecouvrables = editions->addAction(QString::fromUtf8("Créances irrécouvrables..."));
  ActionRecap = editions->addAction(QString::fromUtf8("Etat récapitulatif des factures impayées"));
  editions->addSeparator();
  ActionTableau = editions->addAction(QString::fromUtf8("Etat des créances douteuses et de leurs provisions..."));
  BtnEditions->setMenu(editions);
  // Builds the slot of a print action from the function that creates its window. The creation runs
  // inside Garder, so an EGestion raised by the constructor or by the print becomes a message, and
  // the refresh after it still runs. The customer is noted first, in order to return to its row
  // afterwards.
  const auto lancer = [this](auto Fabrique) {
    return [this, Fabrique] {
      const int32_t tiers = TiersCourant();
      Garder([this, Fabrique] {
        auto edition = Fabrique();
        LancerEditionCreance(*edition, this);
      });
      RafraichirListe();
      PositionnerTiers(tiers);
      ActualiserBoutons();
    };
  };
  connect(ActionFiches, &QAction::triggered, this, lancer([] { return std::make_unique<TFormEditionFicheClientDouteux>(); }));
  connect(ActionIncidence, &QAction::triggered, this, lancer([] { return std::make_unique<TFormEditionIncidenceResultat>(); }));
  connect(ActionIrrecouvrables, &QAction::triggered, this, lancer([] { return std::make_unique<TFormEditionCreancesIrrecouvrables>(); }));
  connect(ActionRecap, &QAction::triggered, this, lancer([] { return std::make_unique<TFormEditionAsRecapFactureImpaye>(); }));
  connect(ActionTableau, &QAction::triggered, this, lancer([] { return std::make_unique<TFormEditionTableauCreance>(); }));
  connect(ActionCreerEcritures, &QAction::triggered, this, [this] { Garder([this] { CreerEcritures(); }); });
  connect(ActionRapprochement, &QAction::triggered, this, [this] {
    Garder([this] {
      TFormRappComptaDouteux f(this);
      f.ShowModal();
    });
  });
  connect(BtnSaisir, &QPushButton::clicked, this, [this] { Garder([this] { SaisirCreance(); }); });
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { Garder([this] { AjouterDouteux(); }); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { Garder([this] { SupprimerDouteux(); }); });
  connect(BtnTiers, &QPushButton::clicked, this, [this] { Garder([this] { AfficherFicheTiers(TiersCourant(), true, false); }); });
  connect(BtnParametres, &QPushButton::clicked, this, [this] {
    Garder([this] {
      TFormGestionCreancesParamCompte f(this);
      f.ShowModal();
    });
    ActualiserBoutons();
  });
  connect(BtnMotifs, &QPushButton::clicked, this, [this] {
    Garder([this] {
      TFormAsGestionMotifCreanceClient f(this);
      f.ShowModal();
    });
  });
  // Looks the entry up again at the time of the click instead of keeping its code, since it may
  // have been created or deleted since the buttons were last updated.
  connect(BtnVisuEcr, &QPushButton::clicked, this,
          [this] { Garder([] { VisualiserEcritureORI(ChercherEcritureParReference("ORI_RCDO", true)); }); });
  // The return leaves only the inner lambda, so the buttons are updated whether the user confirms
  // or not.
  connect(BtnSupprEcr, &QPushButton::clicked, this, [this] {
    Garder([this] {
      if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer l'écriture comptable de cet assistant ?", mtConfirmation, mbYesNo,
                                  0) != mrYes)
        return;
      SupprimerEcriture();
    });
    ActualiserBoutons();
  });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { reject(); });

  auto* recherche = new QHBoxLayout;
  recherche->addWidget(new QLabel("Chercher", this));
  recherche->addWidget(EditChercher, 1);
  recherche->addWidget(EditCompteChercher, 1);
  recherche->addWidget(CheckEviter);
  recherche->addWidget(CheckRegroupement);
  recherche->addWidget(EditRegroupement);
  recherche->addWidget(BtnRegroupement);
  recherche->addWidget(LabelRegroupement);
  auto* boutons = new QVBoxLayout;
  for (QPushButton* b : {BtnSaisir, BtnAjouter, BtnSupprimer, BtnTiers, BtnParametres, BtnMotifs, BtnEditions, BtnEcriture, BtnVisuEcr, BtnSupprEcr})
    boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  auto* centre = new QHBoxLayout;
  centre->addWidget(Grille, 1);
  centre->addLayout(boutons);
  auto* l = new QVBoxLayout(this);
  l->addLayout(recherche);
  l->addLayout(centre);
  resize(760, 460);
  // Trier shows one search field at a time, the one of the sorted column; showEvent calls it
  // before the user can type.
  EditCompteChercher->hide();
  ApresCreation();
}

// The common wrapper of the user's actions: an EGestion ends the action and is shown as a warning,
// and the window stays usable. Other exceptions pass through. What must happen even after a
// failure has to be written after the call, not inside Action.
void TFormAsListeDouteux::Garder(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul, 0);
  }
}

// The order matters: FCptCode must be set before ExecuterModal, because showEvent reads it to
// offer the account. ReconstruireListe fills the grid with the previous state of CheckEviter; the
// value set afterwards takes effect when showEvent calls Trier, which reads the table again.
void TFormAsListeDouteux::AfficherFeuille(const std::string& CptCode, bool EviterCompteRevise) {
  if (!VerifierParametresRevision()) return;
  MajOrigineLignesSuppl();
  FCptCode = CptCode;
  EpurerEcrituresCreance();
  ReconstruireListe();
  CheckEviter->setChecked(EviterCompteRevise);
  setWindowTitle(QString::fromStdString("Liste des tiers douteux et irrécouvrables au " + DateToStr(DateRevision())));
  ExecuterModal(*this);
}

void TFormAsListeDouteux::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  FModificationFiche = false;
  // AfficherFeuille has already built the table; this covers a window shown without going through
  // it.
  if (!KELBdd::ExisteTable(DataModuleBDDCommun().DatabaseTEMP(), ListeLD)) ReconstruireListe();
  // Each opening starts in account order with empty search fields. This call also loads the grid
  // with the current filters.
  Trier(ColCompte);
  // Handles the account passed to AfficherFeuille. No account, an unknown one or one that is not a
  // customer account ends the lambda without a question, and so does a customer that already has a
  // receivable, whose row is selected. The button update and the focus below follow in each case.
  Garder([this] {
    if (FCptCode.empty() || !KELBdd::ExisteValeur("DB_D_COMPTA", "COMPTE", "CPT_CODE", FCptCode) || !EstCompteClientCreance(FCptCode))
      return;
    int32_t tiers = 0;
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_COMPTA", "SELECT TIER_CODE FROM TIERS WHERE CPT_CODE=" + KELValSQLJet::Instance().Texte(FCptCode) + " ORDER BY TIER_CODE");
      if (!q->Eof()) tiers = q->FieldByName("TIER_CODE").AsInteger();
    }
    if (tiers != 0 && ExisteCreance(tiers)) {
      PositionnerTiers(tiers);
      return;
    }
    if (KelMessageDlg::Afficher(Format("Voulez vous ajouter le compte %s dans la liste des créances ?", FCptCode.c_str()), mtConfirmation,
                                mbYesNo, 0) != mrYes)
      return;
    // No third party carries the account yet: TiersDuCompteClient supplies one, and its card is
    // shown before it joins the list.
    if (tiers == 0) {
      bool cree = false;
      tiers = TiersDuCompteClient(FCptCode, cree);
      if (tiers != 0) AfficherFicheTiers(tiers, false, false);
    }
    AjouterTiers(tiers);
    PositionnerTiers(tiers);
  });
  ActualiserBoutons();
  Grille->setFocus();
}

// Recomputes the work table, then reloads the grid. RafraichirListe alone is enough when only a
// filter or the order changes, or when the table has been updated in place.
void TFormAsListeDouteux::ReconstruireListe() {
  CreerListeTmpCreance(ListeLD);
  RafraichirListe();
}

// An empty text means no filter, either because the box is not ticked or because no code has been
// chosen. The same value goes to the candidates and to the entry window, so they follow the grid's
// filter.
std::string TFormAsListeDouteux::Regroupement() const {
  return CheckRegroupement->isChecked() ? EditRegroupement->text().toStdString() : std::string();
}

// Reloads the grid from the work table under both filters, without rebuilding that table. The
// current customer is noted before the rows are cleared and selected again at the end.
void TFormAsListeDouteux::RafraichirListe() {
  const int32_t courant = TiersCourant();
  // The code comes last in both orders so that customers with the same account and name keep a
  // fixed order between two refreshes.
  std::string ordre = FTri == ColRs ? "TIER_RS, CPT_CODE, TIER_CODE" : "CPT_CODE, TIER_RS, TIER_CODE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      Format("SELECT TIER_CODE, CPT_CODE, TIER_RS, BAL_REV, DOTATION, CREANCE_SAISIE, TYPE_CREANCE, CPT_REGROUP_EC FROM %s ORDER BY %s",
             ListeLD, ordre.c_str()));
  const std::string regroupement = Regroupement();
  Grille->setRowCount(0);
  for (; !q->Eof(); q->Next()) {
    const bool revise = Coche(q->FieldByName("BAL_REV"));
    // Filtering is done here and not in the SQL, because Coche accepts several storage forms of
    // the flag.
    if (CheckEviter->isChecked() && revise) continue;
    // The stored code is trimmed because ChoisirRegroupement puts a trimmed code in the field; a
    // padded "12 " still matches "12".
    if (!regroupement.empty() && Trim(q->FieldByName("CPT_REGROUP_EC").AsString()) != regroupement) continue;
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    // A null type counts as 0. Type 1 shows "I", and any other value, null included, shows "D".
    const int32_t type = q->FieldByName("TYPE_CREANCE").IsNull() ? 0 : q->FieldByName("TYPE_CREANCE").AsInteger();
    const QString textes[NbColLD] = {
        QString::number(q->FieldByName("TIER_CODE").AsInteger()),
        QString::fromStdString(Trim(q->FieldByName("CPT_CODE").AsString())),
        QString::fromStdString(q->FieldByName("TIER_RS").AsString()),
        revise ? QString::fromUtf8("✓") : QString(),
        QString::fromStdString(KELFormater::Nombre(q->FieldByName("DOTATION").AsCurrency(), ktcMonnetaire)),
        Coche(q->FieldByName("CREANCE_SAISIE")) ? QString::fromUtf8("✓") : QString(),
        type == 1 ? QString("I") : QString("D")};
    // Each column gets an item, even with an empty text: TiersCourant, PositionnerTiers and
    // Chercher read items without testing for null.
    for (int c = 0; c < NbColLD; ++c) {
      auto* it = new QTableWidgetItem(textes[c]);
      it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      if (c == ColCompte) it->setBackground(QColor(0xFF, 0xFF, 0x80));
      if (c == ColDotation) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (c == ColType || c == ColRv) it->setTextAlignment(Qt::AlignCenter);
      Grille->setItem(r, c, it);
    }
  }
  // The first row is the fallback. If the previous customer was removed or is now filtered out,
  // PositionnerTiers finds nothing and this selection stays.
  if (Grille->rowCount() > 0) Grille->setCurrentCell(0, ColCompte);
  if (courant != 0) PositionnerTiers(courant);
}

// The code is read back from the text of the hidden column. 0 stands for no row, and callers such
// as SupprimerDouteux and RafraichirListe test for it.
int32_t TFormAsListeDouteux::TiersCourant() const {
  const int r = Grille->currentRow();
  if (r < 0 || r >= Grille->rowCount()) return 0;
  return Grille->item(r, ColTiers)->text().toInt();
}

void TFormAsListeDouteux::PositionnerTiers(int32_t TierCode) {
  for (int r = 0; r < Grille->rowCount(); ++r)
    if (Grille->item(r, ColTiers)->text().toInt() == TierCode) {
      // The current cell is put in the account column because column 0 is hidden.
      Grille->setCurrentCell(r, ColCompte);
      return;
    }
}

// Keeps the order, the visible search field and the header mark in step. Chercher depends on this:
// it stops at the first key that is not lower, which has a meaning only when the rows are sorted
// on the searched column.
void TFormAsListeDouteux::Trier(int Colonne) {
  FTri = Colonne;
  EditCompteChercher->setVisible(Colonne == ColCompte);
  EditChercher->setVisible(Colonne == ColRs);
  for (QLineEdit* e : {EditChercher, EditCompteChercher}) {
    const QSignalBlocker bloque(e);
    e->clear();
  }
  for (int c : {ColCompte, ColRs}) {
    QTableWidgetItem* t = Grille->horizontalHeaderItem(c);
    QFont f = t->font();
    f.setBold(c == Colonne);
    t->setFont(f);
    t->setText(c == Colonne ? QString::fromUtf8(TitresLD[c]) + " >" : QString::fromUtf8(TitresLD[c]));
  }
  RafraichirListe();
}

void TFormAsListeDouteux::Chercher(const QString& Texte, int Colonne) {
  // The nearest row on the current order: the first whose key is not below the text.
  const QString cle = Texte.toUpper();
  // With the names "ALPHA" and "DURAND", typing "dup" selects "DURAND", since "DUP" comes after
  // "ALPHA" and before "DURAND". A text beyond the last key, such as "Z", falls through to the
  // last row.
  for (int r = 0; r < Grille->rowCount(); ++r)
    if (Grille->item(r, Colonne)->text().toUpper() >= cle) {
      Grille->setCurrentCell(r, ColCompte);
      return;
    }
  if (Grille->rowCount() > 0) Grille->setCurrentCell(Grille->rowCount() - 1, ColCompte);
}

// The change is noted only when the customer was really added. For any other result the list is
// still refreshed and the customer's row selected if it is shown.
void TFormAsListeDouteux::AjouterTiers(int32_t TierCode) {
  if (AjouterTiersDouteux(TierCode, ListeLD) == TAjoutDouteux::Ajoute) FModificationFiche = true;
  RafraichirListe();
  PositionnerTiers(TierCode);
}

// Opens the card and adds each third party created in it. Each addition has its own Garder, so a
// refusal for one code does not stop the next ones. With ForcerAjout the number is 0 and the last
// call normally finds no row, which leaves the selection kept by ReconstruireListe, that is, a
// customer just added if it passes the filters.
void TFormAsListeDouteux::AfficherFicheTiers(int32_t NumTiers, bool AfficherBoutonGestion, bool ForcerAjout) {
  if (!FicheTiersLD()) return;
  if (ForcerAjout) NumTiers = 0;
  const TFicheTiersDouteux fiche = FicheTiersLD();
  for (int32_t code : fiche(NumTiers, AfficherBoutonGestion, ForcerAjout)) Garder([this, code] { AjouterTiers(code); });
  ReconstruireListe();
  PositionnerTiers(NumTiers);
}

// Offers the customers that can be added under the current filters. With no candidate it goes
// straight to the card, in order to create a third party.
void TFormAsListeDouteux::AjouterDouteux() {
  const std::vector<TCandidatDouteux> candidats = CandidatsDouteux(ListeLD, CheckEviter->isChecked(), Regroupement());
  if (candidats.empty()) {
    AfficherFicheTiers(0, false, true);
    ActualiserBoutons();
    return;
  }
  // The chooser works on a dataset, so the candidates are copied into a memory table. The code
  // stays hidden but is read from the current record once the choice is confirmed.
  TMemTable table;
  table.FieldDefs().Add("TIER_RS", ftString, 30);
  table.FieldDefs().Add("CPT_CODE", ftString, 13);
  table.FieldDefs().Add("TIER_CODE", ftInteger);
  table.Open();
  table.FieldByName("TIER_RS").SetDisplayLabel("Raison sociale");
  table.FieldByName("CPT_CODE").SetDisplayLabel("Compte Comptable");
  table.FieldByName("TIER_CODE").SetVisible(false);
  for (const TCandidatDouteux& c : candidats) {
    table.Append();
    table.FieldByName("TIER_RS").SetAsString(c.Rs);
    table.FieldByName("CPT_CODE").SetAsString(c.Compte);
    table.FieldByName("TIER_CODE").SetAsInteger(c.TierCode);
    table.Post();
  }
  table.First();
  if (ChoisirCreances(table, "Tiers", "TIER_CODE", true)) AjouterTiers(table.FieldByName("TIER_CODE").AsInteger());
  ActualiserBoutons();
}

// Shared by the button, the double click and Enter in the grid or a search field. The row test
// covers the keyboard, which still works when the button is disabled; an empty grid, even one
// emptied by the filters, leads to an addition.
void TFormAsListeDouteux::SaisirCreance() {
  if (Grille->rowCount() == 0) {
    AjouterDouteux();
    return;
  }
  TFormGestionCreancesClients fiche(this);
  int32_t dernier = TiersCourant();
  try {
    if (fiche.AfficherFeuille(TiersCourant(), CheckEviter->isChecked(), Regroupement())) FModificationFiche = true;
    // The user can move to another customer in the entry window; the list then returns to the last
    // one seen there, or to the starting one if the window gives 0.
    if (fiche.TiersCode() != 0) dernier = fiche.TiersCode();
  } catch (...) {
    ReconstruireListe();
    MajFiguresListeDouteux(ListeLD);
    RafraichirListe();
    throw;
  }
  ReconstruireListe();
  // MajFiguresListeDouteux runs on the rebuilt table, and the second refresh is needed to show its
  // figures, since ReconstruireListe has already filled the grid.
  MajFiguresListeDouteux(ListeLD);
  RafraichirListe();
  PositionnerTiers(dernier);
  ActualiserBoutons();
}

void TFormAsListeDouteux::SupprimerDouteux() {
  const int32_t tiers = TiersCourant();
  // The Delete key reaches this method even when the grid is empty and the button disabled.
  if (tiers == 0) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer l'ensemble des créances de ce tiers ?", mtConfirmation, mbYesNo, 0) != mrYes)
    return;
  SupprimerTiersDouteux(tiers, ListeLD);
  FModificationFiche = true;
  RafraichirListe();
  ActualiserBoutons();
}

void TFormAsListeDouteux::ChoisirRegroupement() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT REG_CODE, REG_LIBELLE FROM REGROUPEMENT ORDER BY REG_CODE");
  if (!ChoisirCreances(*q, "Regroupement", "REG_CODE", false, {{"REG_CODE", "Regroupement"}, {"REG_LIBELLE", "Libellé"}})) return;
  EditRegroupement->setText(QString::fromStdString(Trim(q->FieldByName("REG_CODE").AsString())));
  LabelRegroupement->setText(QString::fromStdString(q->FieldByName("REG_LIBELLE").AsString()));
  RafraichirListe();
  ActualiserBoutons();
}

void TFormAsListeDouteux::CreerEcritures() {
  std::string debut, fin;
  BornesListeTmpCreance(debut, fin);
  // Two empty bounds mean there is nothing to post. The change flag is left as it is, and a
  // closing that led here goes on.
  if (debut.empty() && fin.empty()) {
    KelMessageDlg::Afficher("Il n'y a pas d'écriture à générer.", mtInformation, mbOKSeul, 0);
    return;
  }
  // The list stays out of reach while its entry is built and previewed.
  Grille->setEnabled(false);
  // The destructor enables the grid again on each way out, including an exception from
  // GenererEcritureCreances. In that case the line clearing FModificationFiche is not reached, and
  // the changes still count as not posted.
  struct TReactiver {
    QTableWidget* G;
    ~TReactiver() { G->setEnabled(true); }
  } reactiver{Grille};
  GenererEcritureCreances(debut, fin, false, false);
  FModificationFiche = false;
  ActualiserBoutons();
}

void TFormAsListeDouteux::SupprimerEcriture() { SupprimerEcrituresReference("ORI_RCDO", false, true, false); }

void TFormAsListeDouteux::ActualiserBoutons() {
  // Counts the rows shown, so a filter that hides them all also disables these actions.
  const bool lignes = Grille->rowCount() > 0;
  for (QPushButton* b : {BtnSaisir, BtnSupprimer, BtnEditions}) b->setEnabled(lignes);
  ActionCreerEcritures->setEnabled(lignes);
  ActionRapprochement->setEnabled(lignes);
  // Queried at each call, so this method has to run after whatever creates or deletes the entry.
  const bool ecriture = ChercherEcritureParReference("ORI_RCDO", true) > 0;
  BtnSupprEcr->setEnabled(ecriture);
  BtnVisuEcr->setEnabled(ecriture);
  EditRegroupement->setEnabled(CheckRegroupement->isChecked());
  BtnRegroupement->setEnabled(CheckRegroupement->isChecked());
  LabelRegroupement->setVisible(CheckRegroupement->isChecked() && !EditRegroupement->text().isEmpty());
}

// Runs before the window closes, whether by the button's reject() or otherwise, and asks what
// QuestionFermetureListeDouteux decides from the work table and the change flag. fermer starts
// true and only Cancel on the first question clears it: the base done is then not called and the
// window stays open.
void TFormAsListeDouteux::done(int Resultat) {
  bool fermer = true;
  Garder([&] {
    switch (QuestionFermetureListeDouteux(ListeLD, FModificationFiche)) {
      case TQuestionFermeture::CreerEcriture: {
        const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation,
                                              mbYesNoCancel, 0);
        if (r == mrCancel) fermer = false;
        else if (r == mrYes) CreerEcritures();
        break;
      }
      case TQuestionFermeture::SupprimerEcriture:
        if (KelMessageDlg::Afficher("Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?",
                                    mtConfirmation, mbYesNo, 0) == mrYes)
          SupprimerEcriture();
        break;
      case TQuestionFermeture::Aucune:
        break;
    }
  });
  if (fermer) TFicheBDD::done(Resultat);
}

bool TFormAsListeDouteux::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      Garder([this] { SaisirCreance(); });
      // The key is consumed, so Enter does not go on to the table or the dialog.
      return true;
    }
    if (k->key() == Qt::Key_Delete) {
      // Ctrl+Delete is consumed too, but removes nothing.
      if (!(k->modifiers() & Qt::ControlModifier)) Garder([this] { SupprimerDouteux(); });
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
