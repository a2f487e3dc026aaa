/*
 * Drives the salary-tax window: for one year and one sector tab it lists the assigned
 * establishments, takes their turnovers typed in the grid and opens the windows that act on them.
 * The first show event runs Ouvrir, which picks a year and hands it to AllerAnnee; from there
 * FiltreSecteursAnnees fills the grid and RafraichirChiffres the totals. AnneeEnCours,
 * FRythmeDeclaration and the current tab are the state the actions share, and the grid carries
 * each row's assignment code. An action that may change the data ends by reading the grid again.
 * FAnnees has to be reloaded before AllerAnnee whenever the parameters may have changed.
 */
#include "yearend/payrolltax/qt/F_TSAs.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormHintFenetre.h"
#include "yearend/payroll/IntegrationORIsPaie.h"
#include "yearend/payrolltax/qt/F_TSAsAjoutEtab.h"
#include "yearend/payrolltax/qt/F_TSAsOutils.h"
#include "yearend/payrolltax/qt/F_TSAsPeriodes.h"
#include "yearend/payrolltax/qt/F_TSDialogues.h"
#include "yearend/payrolltax/qt/F_TSParam.h"
#include "yearend/payrolltax/qt/TSDeclarationEditions.h"
#include "yearend/payrolltax/qt/TSGenerer.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"
#include "yearend/payrolltax/salarytax/EtablissementsTS.h"
#include "yearend/payrolltax/salarytax/RecuperationPaieTS.h"

namespace kel {

using namespace ts_qt;

namespace {

// The order is that of the header labels set in the constructor. FiltreSecteursAnnees also relies
// on it: columns from colCA on are amounts and are aligned right.
enum { colCode, colLib, colCA, colNonAss, colTaux, NbColonnes };

// The text it gives goes back through ValiderLigne once a cell is edited, so a change of format
// here has to stay readable there.
std::string Montant(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }

// The label starts without text; RafraichirChiffres fills it later.
QLabel* Etiquette(const char* Nom, QWidget* Parent) {
  auto* l = new QLabel(Parent);
  l->setObjectName(Nom);
  return l;
}

// DecodeDate gives the three parts by reference; only the year is kept. In AllerAnnee the
// parameter of the same name hides this function.
int32_t Annee(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

}  // namespace

// Builds the widgets and wires the signals, but sends no query itself: the data are read at the
// first show event. ApresCreation comes last, once the widgets exist and have their object names.
TFormTSAs::TFormTSAs(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTSAs");
  setWindowTitle("Taxe sur les salaires");
  GererTouchePoint = true;
  auto* principal = new QVBoxLayout(this);

  auto* haut = new QHBoxLayout;
  auto* groupeAnnee = new QGroupBox(QString::fromUtf8("Année"), this);
  auto* la = new QHBoxLayout(groupeAnnee);
  EditAnnee = new QLineEdit(groupeAnnee);
  EditAnnee->setObjectName("EditAnnee");
  EditAnnee->setReadOnly(true);
  EditAnnee->setMaximumWidth(60);
  la->addWidget(EditAnnee);
  BtnPremier = Bouton("|<", "BtnPremier", groupeAnnee);
  BtnPrecedent = Bouton("<", "BtnPrecedent", groupeAnnee);
  BtnSuivant = Bouton(">", "BtnSuivant", groupeAnnee);
  BtnDernier = Bouton(">|", "BtnDernier", groupeAnnee);
  for (QPushButton* b : {BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier}) la->addWidget(b);
  ContexteAnnee = new TContexte(groupeAnnee);
  ContexteAnnee->setObjectName("ContexteAnnee");
  ContexteAnnee->setToolTip(QString::fromUtf8(
      "Pour ajouter une nouvelle année civile, veuillez vous rendre dans les Paramètres,\r\npuis Paramètrage général pour cliquer sur "
      "Ajouter et saisir l'année souhaitée.\r\nL'ajout de cette nouvelle année sera alors faite pour l'ensemble des dossiers"));
  la->addWidget(ContexteAnnee, 0, Qt::AlignTop);
  BitBtnReport = Bouton("Report...", "BitBtnReport", groupeAnnee);
  la->addWidget(BitBtnReport);
  haut->addWidget(groupeAnnee);
  auto* totaux = new QVBoxLayout;
  auto* t1 = new QHBoxLayout;
  t1->addWidget(new QLabel("C.A. total N-1", this));
  // The member is assigned inside the call that places the label, so the pointer is set before any
  // signal is connected. The other figure labels are made the same way.
  t1->addWidget(LabelCATotal = Etiquette("LabelCATotal", this));
  auto* t2 = new QHBoxLayout;
  t2->addWidget(new QLabel("C.A.total non assuj. N-1", this));
  t2->addWidget(LabelCANonAssTotal = Etiquette("LabelCANonAssTotal", this));
  totaux->addLayout(t1);
  totaux->addLayout(t2);
  haut->addLayout(totaux);
  principal->addLayout(haut);

  TabControl = new QTabBar(this);
  TabControl->setObjectName("TabControl");
  principal->addWidget(TabControl);
  DBGridEtablissements = new QTableWidget(0, NbColonnes, this);
  DBGridEtablissements->setObjectName("DBGridEtablissements");
  DBGridEtablissements->setHorizontalHeaderLabels({QString::fromUtf8("Code étab."), "Etablissement", QString::fromUtf8("CA N-1 total étab."),
                                                   "CA N-1 non assujetti", "Tx DOM"});
  DBGridEtablissements->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridEtablissements->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridEtablissements->horizontalHeader()->setSectionResizeMode(colLib, QHeaderView::Stretch);
  principal->addWidget(DBGridEtablissements, 1);

  auto* milieu = new QHBoxLayout;
  BitBtnAffecter = Bouton("Affecter...", "BitBtnAffecter", this);
  BitBtnDesaffecter = Bouton("Désaffecter...", "BitBtnDesaffecter", this);
  milieu->addWidget(BitBtnAffecter);
  milieu->addWidget(BitBtnDesaffecter);
  BitBtnGererEtab = Bouton("Gérer étab...", "BitBtnGererEtab", this);
  milieu->addWidget(BitBtnGererEtab);
  GroupBoxSecteur = new QGroupBox(QString::fromUtf8("Données pour le secteur : "), this);
  GroupBoxSecteur->setObjectName("GroupBoxSecteur");
  auto* ls = new QHBoxLayout(GroupBoxSecteur);
  ls->addWidget(LabelCASecteur = Etiquette("LabelCASecteur", GroupBoxSecteur));
  ls->addWidget(LabelCANonAssSecteur = Etiquette("LabelCANonAssSecteur", GroupBoxSecteur));
  auto* libPct = new QLabel(QString::fromUtf8("% d'imposition avant éventuel échelonnement"), GroupBoxSecteur);
  ContextePourcentage = new TContexte(GroupBoxSecteur);
  ContextePourcentage->setObjectName("ContextePourcentage");
  ContextePourcentage->setToolTip(QString::fromUtf8(
      "Si le CA non assujetti à la TVA est entre 10% et 20%,  alors il est appliqué au montant \r\nde la taxe sur les salaires un "
      "échelonnement. Le pourcentage appliqué est visible dans les paramètres et sur l’édition de détail du calcul de la taxe."));
  ls->addWidget(libPct);
  ls->addWidget(ContextePourcentage, 0, Qt::AlignTop);
  ls->addWidget(LabelPourcentage = Etiquette("LabelPourcentage", GroupBoxSecteur));
  milieu->addWidget(GroupBoxSecteur, 1);
  BitBtnDetail = Bouton("&Détail...", "BitBtnDetail", this);
  BitBtnReaffecter = Bouton("Réaffecter...", "BitBtnReaffecter", this);
  BitBtnEditions = Bouton("&Editions", "BitBtnEditions", this);
  auto* menuEditions = new QMenu(BitBtnEditions);
  // Both entries lead to Editions; the flag alone chooses the list, true for the employees and
  // false for the taxable bases.
  menuEditions->addAction(QString::fromUtf8("Liste des salariés par établissements..."), this,
                          [this] { Executer([this] { Editions(true); }); });
  menuEditions->addAction(QString::fromUtf8("Bases imposables par établissements..."), this,
                          [this] { Executer([this] { Editions(false); }); });
  BitBtnEditions->setMenu(menuEditions);
  milieu->addWidget(BitBtnDetail);
  milieu->addWidget(BitBtnReaffecter);
  milieu->addWidget(BitBtnEditions);
  principal->addLayout(milieu);

  auto* bas = new QHBoxLayout;
  BitBtnParametres = Bouton("&Paramètres", "BitBtnParametres", this);
  BitBtnGeneration = Bouton("&Génération...", "BitBtnGeneration", this);
  BitBtnRecupPaie = Bouton("Récup paie...", "BitBtnRecupPaie", this);
  BitBtnFermer = Bouton("&Fermer", "BitBtnFermer", this);
  bas->addWidget(BitBtnParametres);
  bas->addWidget(BitBtnGeneration);
  bas->addWidget(BitBtnRecupPaie);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);

  // The argument is a code and not a distance: -2 goes to the first year, -1 to the previous, 1 to
  // the next and 2 to the last.
  connect(BtnPremier, &QPushButton::clicked, this, [this] { Naviguer(-2); });
  connect(BtnPrecedent, &QPushButton::clicked, this, [this] { Naviguer(-1); });
  connect(BtnSuivant, &QPushButton::clicked, this, [this] { Naviguer(1); });
  connect(BtnDernier, &QPushButton::clicked, this, [this] { Naviguer(2); });
  // QTabBar emits currentChanged as soon as its first tab is added, which happens within Ouvrir
  // while AnneeEnCours is not yet chosen. FOuvert is still false then, so the grid is not read for
  // year 0.
  connect(TabControl, &QTabBar::currentChanged, this, [this](int) {
    if (FOuvert) Executer([this] { FiltreSecteursAnnees(); });
  });
  // QTableWidget emits itemChanged for cells set by the program as well as for those typed.
  // FChargement tells the two apart, and only the two turnover columns lead to a write.
  connect(DBGridEtablissements, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (!FChargement && (Item->column() == colCA || Item->column() == colNonAss)) Executer([this, Item] { ValiderLigne(Item->row()); });
  });
  connect(BitBtnAffecter, &QPushButton::clicked, this, [this] { Executer([this] { Affecter(); }); });
  connect(BitBtnDesaffecter, &QPushButton::clicked, this, [this] { Executer([this] { Desaffecter(); }); });
  connect(BitBtnGererEtab, &QPushButton::clicked, this, [this] { Executer([this] { GererEtab(); }); });
  connect(BitBtnDetail, &QPushButton::clicked, this, [this] { Executer([this] { Detail(); }); });
  connect(DBGridEtablissements, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Executer([this] { Detail(); }); });
  connect(BitBtnReaffecter, &QPushButton::clicked, this, [this] { Executer([this] { Reaffecter(); }); });
  connect(BitBtnReport, &QPushButton::clicked, this, [this] { Executer([this] { Report(); }); });
  connect(BitBtnParametres, &QPushButton::clicked, this, [this] { Executer([this] { Parametres(); }); });
  connect(BitBtnRecupPaie, &QPushButton::clicked, this, [this] { Executer([this] { RecupPaie(); }); });
  connect(BitBtnGeneration, &QPushButton::clicked, this, [this] { Executer([this] { Generation(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  resize(900, 560);
  ApresCreation();
}

int TFormTSAs::ShowModal() { return ExecuterModal(*this); }

// Ouvrir runs once, at the first show; a window hidden and shown again keeps its year and tab.
// FOuvert is raised after Ouvrir, so that the tab signals sent during the opening are ignored.
void TFormTSAs::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  if (FOuvert) return;
  Executer([this] { Ouvrir(); });
  FOuvert = true;
}

// The list is rebuilt in ascending order, and that order matters: Naviguer moves by index and
// Ouvrir takes the last element as the latest year. It is read again at each use that needs it, as
// the parameter window can change the rows.
void TFormTSAs::ChargerAnnees() {
  FAnnees.clear();
  for (auto q = KELBdd::CreerRequete("DB_C_REVISION", "SELECT TS_PARAM_ANNEE FROM TS_PARAM ORDER BY TS_PARAM_ANNEE"); !q->Eof(); q->Next())
    FAnnees.push_back(q->Fields()[0]->AsInteger());
}

// The order of the steps counts: the tabs must exist before the grid is read, the years must be
// known before one is chosen, and the first establishment is dealt with before AllerAnnee fills
// the grid.
void TFormTSAs::Ouvrir() {
  // The payroll year-end file of the dossier is taken in first.
  const std::filesystem::path fichier = std::filesystem::path(RepDossierCompta()) / (DataModuleBDDCommun().EnregDossier().DOS_CODE + "_ROREVUV.csv");
  // With the error_code overload a path that can't be examined gives false instead of an
  // exception: the import is skipped and the opening goes on.
  std::error_code ec;
  if (std::filesystem::exists(fichier, ec)) ImporterORIsPaie();
  setWindowTitle(Q("Taxe sur les salaires au " + DateToStr(DateRevision())));
  while (TabControl->count() < 4) TabControl->addTab(Q(NomSecteurTS(TabControl->count())));
  // Without any year the parameter window is offered, then the list is read again. It may still be
  // empty if the user entered nothing; no year is then shown and AnneeEnCours stays 0.
  ChargerAnnees();
  if (FAnnees.empty()) {
    Avertir("Aucun paramétrage n'a encore été effectué !");
    TFormTSParam p(this);
    p.AfficherFeuille();
    ChargerAnnees();
  }
  CreerPremierEtablissementTS(CodeDossierEnCours(), Trim(NomDossier()));
  std::string code, exe, donnees;
  // The three strings only receive the results of the search for an external payroll; the opening
  // needs just its yes or no. In company-access mode the test below ends at its first term and no
  // payroll is searched for.
  BitBtnRecupPaie->setEnabled(!DataModuleBDDCommun().ModeAccesClient());
  // Greyed in company-access mode; otherwise shown only when the dossier has a payroll to read.
  BitBtnRecupPaie->setVisible(DataModuleBDDCommun().ModeAccesClient() || BasePaieExterneTS(code, exe, donnees) ||
                              PaieSuiteTSDisponible());
  // The current year is the first choice. Only when MessageMillesimeTS returns a text is it
  // replaced by the last declared year, provided there is one above 0.
  const int32_t aujourdhui = Annee(Now());
  int32_t annee = aujourdhui;
  bool declaree = false;
  const std::string message = MessageMillesimeTS(aujourdhui, Annee(DateRevision()));
  if (!message.empty()) {
    Avertir(message);
    if (const int32_t derniere = DerniereAnneeDeclareeTS(); derniere > 0) annee = derniere, declaree = true;
  }
  // With 2022, 2023 and 2024 in the parameters and 2025 as today's year, no message leads to 2024,
  // the last one. If a message made 2021 the declared year, EGestion is raised instead, since
  // showing another year than the declared one would mislead.
  if (std::find(FAnnees.begin(), FAnnees.end(), annee) != FAnnees.end())
    AllerAnnee(annee);
  else if (declaree)
    throw EGestion(Format("Impossible de trouver l'année %d dans le paramétrage général !", annee));
  else if (!FAnnees.empty())
    AllerAnnee(FAnnees.back());
}

void TFormTSAs::AllerAnnee(int32_t Annee) {
  // The check comes before any assignment, so a refused year leaves the window on the one it was
  // showing. It looks in FAnnees and not in the table, hence the need for an up-to-date list.
  if (std::find(FAnnees.begin(), FAnnees.end(), Annee) == FAnnees.end())
    throw EGestion(Format("Impossible de trouver l'année %d dans le paramétrage général !", Annee));
  AnneeEnCours = Annee;
  EditAnnee->setText(QString::number(Annee));
  auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TS_PARAM_RYTHME_DECL FROM TS_PARAM");
  int32_t rythme = 0;
  // The column is text: a missing row, an empty value or one that isn't a number gives 0. The
  // result is handed on to Detail, Report and Generation.
  FRythmeDeclaration = !q->Eof() && TryStrToInt(Trim(q->Fields()[0]->AsString()), rythme) ? rythme : 0;
  FiltreSecteursAnnees();
}

// The years are read again at each move. From 2023 in {2022, 2023, 2024}, 1 gives 2024; a second 1
// stays on 2024 and merely reads the grid again.
void TFormTSAs::Naviguer(int Sens) {
  Executer([this, Sens] {
    ChargerAnnees();
    if (FAnnees.empty()) return;
    auto i = std::find(FAnnees.begin(), FAnnees.end(), AnneeEnCours);
    // If the year shown has left the list, the move starts from the last one. The empty list was
    // dealt with above, so size() - 1 can't wrap round.
    size_t n = i == FAnnees.end() ? FAnnees.size() - 1 : static_cast<size_t>(i - FAnnees.begin());
    if (Sens == -2) n = 0;
    if (Sens == 2) n = FAnnees.size() - 1;
    if (Sens == -1 && n > 0) --n;
    if (Sens == 1 && n + 1 < FAnnees.size()) ++n;
    AllerAnnee(FAnnees[n]);
  });
}

void TFormTSAs::FiltreSecteursAnnees() {
  // The row the user was on stays current when the grid is read again; otherwise the first one is.
  const int32_t courant = TteSelectionne();
  const int colonne = std::max(DBGridEtablissements->currentColumn(), 0);
  // Raised for the whole filling: without it each turnover cell set below would call ValiderLigne,
  // on a row whose later cells don't exist yet.
  FChargement = true;
  DBGridEtablissements->setRowCount(0);
  // The LEFT JOIN keeps an assignment whose establishment record is missing: its row appears with
  // an empty name instead of vanishing. The parameters are bound before the explicit Open.
  auto q = KELBdd::CreerRequete("DB_D_REVISION",
                                "SELECT TTE_CODE, TS_TAXE_ETABLISSEMENT.TSE_ETA_CODE AS CODE, TSE_ETA_LIB, TTE_CA_NM1, TTE_CA_NON_ASSUJETTI_NM1, "
                                "TSE_ETA_TAUX_SPECIF FROM TS_TAXE_ETABLISSEMENT LEFT JOIN TS_ETABLISSEMENT ON TS_ETABLISSEMENT.TSE_ETA_CODE = "
                                "TS_TAXE_ETABLISSEMENT.TSE_ETA_CODE WHERE TTE_SECTEUR = :SECT AND TTE_ANNEE = :AN ORDER BY TS_TAXE_ETABLISSEMENT.TSE_ETA_CODE",
                                false);
  // currentIndex() is -1 while the bar has no tab; max brings it back to sector 0. The tab's
  // position is itself the sector number, so the tabs can't be reordered without changing the data
  // read.
  q->ParamByName("SECT").SetAsString(std::to_string(std::max(TabControl->currentIndex(), 0)));
  q->ParamByName("AN").SetAsInteger(AnneeEnCours);
  q->Open();
  for (int r = 0; !q->Eof(); q->Next(), ++r) {
    DBGridEtablissements->insertRow(r);
    // Makes one cell and gives it to the grid, which owns it from then on. A cell that isn't
    // Editable only loses that flag and can still be selected. The item is returned for the
    // further settings of the code column.
    const auto cellule = [&](int Col, const std::string& Texte, bool Editable) {
      auto* i = new QTableWidgetItem(Q(Texte));
      if (!Editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
      if (Col >= colCA) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DBGridEtablissements->setItem(r, Col, i);
      return i;
    };
    QTableWidgetItem* code = cellule(colCode, q->FieldByName("CODE").AsString(), false);
    // The hidden value ties the row to its TS_TAXE_ETABLISSEMENT record, and TteSelectionne,
    // ValiderLigne and Detail read it back. An empty code becomes 0, the value that also means "no
    // selection".
    code->setData(Qt::UserRole, q->FieldByName("TTE_CODE").AsString().empty() ? 0 : std::stoi(q->FieldByName("TTE_CODE").AsString()));
    QFont gras = code->font();
    gras.setBold(true);
    code->setFont(gras);
    code->setBackground(Qt::yellow);
    cellule(colLib, q->FieldByName("TSE_ETA_LIB").AsString(), false);
    // The turnovers are stored as text; MontantTexte makes amounts of them before they are
    // formatted for display.
    cellule(colCA, Montant(ts::MontantTexte(q->FieldByName("TTE_CA_NM1").AsString())), true);
    cellule(colNonAss, Montant(ts::MontantTexte(q->FieldByName("TTE_CA_NON_ASSUJETTI_NM1").AsString())), true);
    // A null rate leaves the cell empty, which keeps "no specific rate" distinct from a rate of
    // zero.
    auto& taux = q->FieldByName("TSE_ETA_TAUX_SPECIF");
    cellule(colTaux, taux.IsNull() ? std::string() : Montant(Currency::DepuisDouble(taux.AsFloat())), false);
  }
  // If code 12 was current and now stands in the third row, ligne becomes 2. When nothing was
  // selected, or the record is no longer in this sector and year, ligne stays 0.
  int ligne = 0;
  for (int r = 0; r < DBGridEtablissements->rowCount(); ++r)
    if (courant != 0 && DBGridEtablissements->item(r, colCode)->data(Qt::UserRole).toInt() == courant) ligne = r;
  if (DBGridEtablissements->rowCount() > 0) DBGridEtablissements->setCurrentCell(ligne, colonne);
  FChargement = false;
  GroupBoxSecteur->setTitle(QString::fromUtf8("Données pour le secteur : ") + TabControl->tabText(TabControl->currentIndex()));
  RafraichirChiffres();
}

// The percentage is cleared before the calculation: if that raises an exception, no percentage
// from the previous sector or year stays on screen.
void TFormTSAs::RafraichirChiffres() {
  LabelPourcentage->clear();
  const TChiffresSecteurTS c = ChiffresSecteurTS(std::max(TabControl->currentIndex(), 0), AnneeEnCours);
  LabelCASecteur->setText(Q(Montant(c.CASecteur)));
  LabelCANonAssSecteur->setText(Q(Montant(c.NonAssujettiSecteur)));
  LabelCATotal->setText(Q(Montant(c.CATotal)));
  LabelCANonAssTotal->setText(Q(Montant(c.NonAssujettiTotal)));
  LabelPourcentage->setText(Q(c.Pourcentage));
}

// Returns 0 when no row is current, an empty grid included; callers treat 0 as nothing selected.
int32_t TFormTSAs::TteSelectionne() const {
  const int r = DBGridEtablissements->currentRow();
  if (r < 0 || r >= DBGridEtablissements->rowCount()) return 0;
  return DBGridEtablissements->item(r, colCode)->data(Qt::UserRole).toInt();
}

// Both amounts of the row are read and stored together, whichever cell was edited. Only the
// figures are refreshed on success, so the grid isn't rebuilt under the user's cursor.
void TFormTSAs::ValiderLigne(int Ligne) {
  // The figure as typed or as shown: the grouping spaces dropped, the keypad's point read as the decimal comma.
  const auto lire = [&](int Col, Currency& M) {
    QString t = DBGridEtablissements->item(Ligne, Col)->text();
    // "1 234.50" becomes "1234,50". The two codes are the no-break space and its narrow form,
    // which a formatted number may contain and remove(' ') would leave in. An emptied cell counts
    // as 0.
    t.remove(' ').remove(QChar(0xA0)).remove(QChar(0x202F)).replace('.', ',');
    if (t.isEmpty()) t = "0";
    return TryStrToCurr(t.toStdString(), M);
  };
  Currency ca, na;
  // Nothing is stored when either text can't be read; reading the grid again puts back the stored
  // figures in place of the typed text.
  if (!lire(colCA, ca) || !lire(colNonAss, na)) {
    Avertir("Le montant saisi n'est pas correct !");
    FiltreSecteursAnnees();
    return;
  }
  const std::string refus = EnregistrerChiffresAffairesTS(DBGridEtablissements->item(Ligne, colCode)->data(Qt::UserRole).toInt(), ca, na);
  // The cells are rewritten in the display format. setText emits itemChanged, so without the flag
  // ValiderLigne would be called again from within itself.
  FChargement = true;
  DBGridEtablissements->item(Ligne, colCA)->setText(Q(Montant(ca)));
  DBGridEtablissements->item(Ligne, colNonAss)->setText(Q(Montant(na)));
  FChargement = false;
  Avertir(refus);
  RafraichirChiffres();
}

void TFormTSAs::Affecter() {
  const auto libres = EtablissementsNonAffectesTS(AnneeEnCours);
  // IS NOT NULL in the subquery is essential: in SQL a single null in a NOT IN list makes the
  // condition true for no row, and the choice would come up empty. An establishment already
  // assigned in the year, whatever its sector, is left out.
  auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TSE_ETA_CODE, TSE_ETA_LIB FROM TS_ETABLISSEMENT WHERE TSE_ETA_CODE NOT IN (SELECT "
                                                 "TSE_ETA_CODE FROM TS_TAXE_ETABLISSEMENT WHERE TTE_ANNEE = :AN AND TSE_ETA_CODE IS NOT NULL) "
                                                 "ORDER BY TSE_ETA_CODE",
                                false);
  q->ParamByName("AN").SetAsInteger(AnneeEnCours);
  q->Open();
  // This field isn't placed in the window; it only carries the chosen code back from the choice
  // list. With no free establishment the list isn't opened at all.
  QLineEdit choix;
  if (libres.empty() || !ChoisirCodeDansEdit(*q, choix, "Sélection", "Code", ecNormal, 20, {{"TSE_ETA_LIB", "Libellé"}})) return;
  AffecterEtablissementTS(choix.text().toStdString(), std::max(TabControl->currentIndex(), 0), AnneeEnCours);
  FiltreSecteursAnnees();
}

// Without a current row nothing happens, not even a message. Any answer but yes, closing the
// question included, leaves the assignment in place.
void TFormTSAs::Desaffecter() {
  const int r = DBGridEtablissements->currentRow();
  if (DBGridEtablissements->rowCount() == 0 || r < 0) return;
  if (KelMessageDlg::Afficher("Confirmez-vous la désaffectation de l'établissement \"" +
                                  DBGridEtablissements->item(r, colLib)->text().toStdString() + "\"",
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  Avertir(DesaffecterEtablissementTS(TteSelectionne()));
  FiltreSecteursAnnees();
}

// The window opens on the selected establishment, or on its own default when there is none. The
// grid is read again whatever the result, because names and rates are written while that window is
// open, not on its closing.
void TFormTSAs::GererEtab() {
  TFormTSAsAjoutEtab f(this);
  f.FAnnee = AnneeEnCours;
  const int r = DBGridEtablissements->currentRow();
  if (r >= 0 && r < DBGridEtablissements->rowCount()) f.FEts = DBGridEtablissements->item(r, colCode)->text().toStdString();
  f.ShowModal();
  FiltreSecteursAnnees();
}

// The target window works on the assignment code alone. Unlike GererEtab, the grid is read again
// only after mrOk.
void TFormTSAs::Reaffecter() {
  const int32_t tte = TteSelectionne();
  if (tte == 0) {
    Avertir("Veuillez sélectionner un établissement !");
    return;
  }
  TFormReaffectation f(this);
  f.FTte_Code = tte;
  if (f.ShowModal() == mrOk) FiltreSecteursAnnees();
}

// Gathers what the period window needs (assignment, year, sector, rhythm, title) before showing
// it, then reads the grid again on return.
void TFormTSAs::Detail() {
  const int r = DBGridEtablissements->currentRow();
  if (r < 0 || r >= DBGridEtablissements->rowCount()) {
    Avertir("Veuillez sélectionner un établissement ou en saisir un premier !");
    return;
  }
  const std::string code = DBGridEtablissements->item(r, colCode)->text().toStdString();
  auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TSE_ETA_LIB FROM TS_ETABLISSEMENT WHERE TSE_ETA_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsString(code);
  q->Open();
  // This can happen for a row on display: the grid's LEFT JOIN also lists assignments whose
  // establishment record is missing.
  if (q->Eof()) throw EGestion(Format("Code établissement \"%s\" introuvable !", code));
  const int32_t secteur = std::max(TabControl->currentIndex(), 0);
  TFormTSAsPeriodes f(this);
  f.FTte_Code = DBGridEtablissements->item(r, colCode)->data(Qt::UserRole).toInt();
  f.FAnnee = AnneeEnCours;
  f.FSecteur = secteur;
  f.FRythmeDeclaration = FRythmeDeclaration;
  f.FCodeEtab = code;
  f.FEtablissement = code + " - " + q->FieldByName("TSE_ETA_LIB").AsString() + " - " + NomSecteurTS(secteur);
  // The total turnover is read from the table, not from the cell. Zero brings only a reminder, and
  // the window opens all the same.
  auto ca = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TTE_CA_NM1 FROM TS_TAXE_ETABLISSEMENT WHERE TTE_CODE = :TTE", false);
  ca->ParamByName("TTE").SetAsString(std::to_string(f.FTte_Code));
  ca->Open();
  if (!ca->Eof() && ts::MontantTexte(ca->Fields()[0]->AsString()) == Currency())
    Avertir("Pensez à renseigner les chiffres d'affaires (total et non imposable) pour cet établissement !");
  f.ShowModal();
  FiltreSecteursAnnees();
}

// The carry-over needs both years in the parameters: with 2024 shown, 2023 must exist. The list is
// read again first, so that a year just added or removed counts.
void TFormTSAs::Report() {
  ChargerAnnees();
  if (std::find(FAnnees.begin(), FAnnees.end(), AnneeEnCours - 1) == FAnnees.end()) {
    Avertir("Il n'y a pas d'exercice antérieur!");
    return;
  }
  if (std::find(FAnnees.begin(), FAnnees.end(), AnneeEnCours) == FAnnees.end()) throw EGestion("Paramétrage introuvable !");
  // The buttons are OK and Cancel, so the answer to test is mrOk, not mrYes as in Desaffecter.
  if (KelMessageDlg::Afficher("Voulez-vous reprendre l'année précédente ?", mtConfirmation, mbOKCancel) != mrOk) return;
  TFormTSAsReport f(this);
  f.FAnnee = AnneeEnCours;
  f.FRythmeDeclaration = FRythmeDeclaration;
  if (f.ShowModal() == mrOk) FiltreSecteursAnnees();
}

// The user may have added years or moved to another one in the parameter window. The list is
// therefore read again before AllerAnnee, which refuses a year absent from FAnnees.
void TFormTSAs::Parametres() {
  TFormTSParam p(this);
  p.FAnnee = AnneeEnCours;
  p.FTypeAppel = 1;
  p.AfficherFeuille();
  ChargerAnnees();
  AllerAnnee(p.AnneeAffichee());
}

// Chooses the payroll source, asks for the periods, runs the recovery under a waiting window, then
// reports what was refused or left out. Each check that fails returns before anything is written.
void TFormTSAs::RecupPaie() {
  if (DataModuleBDDCommun().ModeAccesClient()) {
    Avertir("Impossible de récupérer les données du dossier de paie en " + NomApplication() + ".");
    return;
  }
  // The suite's payroll first, for a collaborator who may open its dossier; else the separate product's.
  std::string code, exe, donnees;
  // Kept in a variable so that the checks, the dialogue and the recovery all follow the same
  // source. If the suite's payroll is there but access is refused, the method stops; it doesn't
  // fall back on the separate product.
  const bool suite = PaieSuiteTSDisponible();
  if (suite && !AutoriserAccesDossier(CodeCollaborateur(), CodeDossierPaie())) {
    Avertir(Format("Vous n'avez pas les autorisation requises pour ouvrir le dossier \"%s\"", CodeDossierPaie()));
    return;
  }
  if (!suite && !BasePaieExterneTS(code, exe, donnees)) {
    Avertir("Il n'y a aucun dossier de paie pour ce dossier de comptabilité !");
    return;
  }
  TFormTS_RecupPaie d(this);
  d.FMasquer = !suite;
  d.FAnnee = AnneeEnCours;
  if (d.ShowModal() != mrOk || !d.FContinuerRecup) return;
  // Declared outside the block below, as they are read after the waiting window is destroyed. Only
  // the separate product's branch fills them; with the suite's payroll they stay empty.
  std::string refus;
  std::vector<std::string> ignorees;
  {
    TAttente attente("AttenteRecupPaieTS");
    attente.SetTitre("Patientez");
    attente.SetTexte("Traitement en cours...");
    // The handler captures local variables by reference, d included, so it is valid only while
    // this method runs. It must be set before Executer.
    attente.SurTraitement = [&](TAttente* Sender) {
      if (suite)
        RecupererPaieSuiteTS(AnneeEnCours, d.FPerDebRecup, d.FPerFinRecup, d.FEcrasement, CodeDossierPaie(), [Sender](const std::string& T) {
          if (Sender) Sender->SetTexte(T);
        }, Sender);
      else
        refus = RecupererPaieExterneTS(AnneeEnCours, d.FPerDebRecup, d.FPerFinRecup, ignorees);
    };
    attente.Executer();
  }
  Avertir(refus);
  if (!ignorees.empty()) {
    // Each skipped line goes on a line of its own under the message.
    std::string liste;
    for (const std::string& l : ignorees) liste += "\r\n" + l;
    Avertir("Des lignes du fichier d'export n'ont pas été reprises :" + liste);
  }
  FiltreSecteursAnnees();
}

// The rhythm is passed as read by AllerAnnee, 0 included when the parameter held no number.
void TFormTSAs::Generation() {
  AfficherDeclarationsTS(this, AnneeEnCours, static_cast<TRythmeDeclaration>(FRythmeDeclaration));
}

// The employees of all sectors are counted, not just those of the current tab; the join is there
// to reach the year, which TS_TAXE_SALARIE is not asked for directly. A count of 0 ends with a
// message before the list window opens.
void TFormTSAs::Editions(bool Signaletique) {
  auto compte = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT COUNT(TTS_CODE) AS COMPTE FROM TS_TAXE_SALARIE  INNER JOIN TS_TAXE_ETABLISSEMENT ON "
                              "TS_TAXE_ETABLISSEMENT.TTE_CODE = TS_TAXE_SALARIE.TTE_CODE  WHERE TTE_ANNEE = %d ",
                              AnneeEnCours));
  if (compte->Eof() || compte->FieldByName("COMPTE").AsInteger() == 0) {
    Avertir("Vous n'avez pas de salariés affectés sur cette année !");
    return;
  }
  TFormTSEditions e(this);
  e.FAnnee = AnneeEnCours;
  e.FTypeEditions = Signaletique ? teSignaletique : teSalaires;
  e.ShowModal();
}

}  // namespace kel
