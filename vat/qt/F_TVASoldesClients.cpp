// The collected VAT on customer balances tab (see F_TVASoldesClients.h).
#include "vat/qt/F_TVASoldesClients.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "vat/qt/BandeauColonnesTVA.h"
#include "vat/qt/CadreRapprochementTVA.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/qt/TFormHintFenetre.h"
#include "vat/common/GenererTVATheorique.h"
#include "vat/controls/ControleTVA.h"

namespace kel {

namespace {

// The count of VAT columns sizes the grids, the header bands and the rows of totals. VAT column i,
// from zero, takes grid columns 3 + 2 * i for receipts and 4 + 2 * i for debits. With four VAT
// columns, for example, the pairs run from 3 to 10, the spacer is 11 and the ignored amount is 12.
// The header titles, the hiding of columns and the filling of rows repeat this arithmetic, so they
// must change together.
constexpr int NbCol = TFrameTVASoldesClients::NbColonnes;
// Clients and other accounts: account, label, revised balance, then receipts and debits per column, a spacer
// and the ignored amount.
constexpr int ColonneIgnorees = 3 + 2 * NbCol + 1;
// The revised balance's column, titled with the revision date.
constexpr int ColonneSolde = 2;

// What the information marker after the ignored total explains.
const char* const AideEcrituresIgnorees =
    "Sont placés par défaut les soldes TTC des comptes clients ayant une codification D pour \" TVA sur les débits \". En "
    "effet ces factures de ventes ont dues avoir la TVA mentionnée sur la déclaration du mois de facturation.\n"
    "Si toutefois un écart est présent, cela peut provenir, par exemple, un compte C de codification D ayant un compte de "
    "produit 7 définit en E ; auquel cas le compte C doit comporter la codification E ou le compte 7 doit être un compte "
    "définit D.\n\n"
    "Si toutefois des soldes TTC de comptes clients ayant une codification E pour \" TVA sur les encaissements \" sont "
    "présents, une rectification de la saisie est nécessaire pour la répartition des écritures TTC par taux de TVA. "
    "Un tel cas peut se présenter par exemple sur des schémas d'écriture  dit \" complexe \" : écritures contenant "
    "plusieurs comptes clients et/ou plusieurs comptes 7 de nature (D/E) et/ou taux différents.";

// Builds an empty, read-only grid that selects whole rows. Sorting is left off, which the filling
// methods rely on: with sorting on, a row could move between two setItem calls and its remaining
// cells would land on another row.
QTableWidget* Grille(QWidget* Parent, const char* Nom, int Colonnes) {
  auto* g = new QTableWidget(0, Colonnes, Parent);
  g->setObjectName(Nom);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  return g;
}

}  // namespace

// Builds the widgets without amounts or codes; AfficherFeuille brings those in. The grids and
// totals go into a scrolling page, while the warnings and the two buttons sit below it and stay in
// view.
TFrameTVASoldesClients::TFrameTVASoldesClients(QWidget* Parent) : QWidget(Parent) {
  setObjectName("FrameTVASoldesClients");
  auto* principal = new QVBoxLayout(this);
  auto* defilement = new QScrollArea(this);
  defilement->setWidgetResizable(true);
  auto* contenu = new QWidget(defilement);
  auto* colonne = new QVBoxLayout(contenu);
  // Over the receipts and debits of each VAT column its code, then its rate; over the revised balance what it is.
  const auto entetesClients = [&](QTableWidget* G, const char* NomCode, const char* NomTaux, const char* NomSolde,
                                  const char* NomDate, TEntetes& Codes, TEntetes& Taux) {
    // The band spans two rows, the code above the rate. The label arrays come in by reference, so
    // one lambda fills the members of either grid.
    auto* b = new TBandeauColonnes(*G, 2, contenu);
    b->Ajouter(NomSolde, 0, ColonneSolde, ColonneSolde, "Solde TTC");
    b->Ajouter(NomDate, 1, ColonneSolde, ColonneSolde, "Date de révision");
    for (int i = 0; i < NbCol; ++i) {
      // Object names count from 1 while the arrays count from 0: for i = 1 the name ends in 2, the
      // label goes into slot 1 and it spans grid columns 5 to 6.
      Codes[static_cast<size_t>(i)] = b->Ajouter(QString("%1%2").arg(NomCode).arg(i + 1), 0, 3 + 2 * i, 4 + 2 * i);
      Taux[static_cast<size_t>(i)] = b->Ajouter(QString("%1%2").arg(NomTaux).arg(i + 1), 1, 3 + 2 * i, 4 + 2 * i);
    }
    // Kept so that InitialiserColonnesTVA can place the bands again once it has shown or hidden
    // columns.
    FBandeaux.push_back(b);
    return b;
  };
  colonne->addWidget(new QLabel("Comptes Clients", contenu));
  DBGridComptesClients = Grille(contenu, "DBGridComptesClients", ColonneIgnorees + 1);
  colonne->addWidget(entetesClients(DBGridComptesClients, "StaticTextCODE_TVA", "StaticTextTVA_TAUX", "StaticTextSoldeTTC",
                                    "StaticTextDateRevision", StaticTextCODE_TVA, StaticTextTVA_TAUX));
  colonne->addWidget(DBGridComptesClients);
  colonne->addWidget(new QLabel("Autres Comptes", contenu));
  DBGridAutresComptes = Grille(contenu, "DBGridAutresComptes", ColonneIgnorees + 1);
  colonne->addWidget(entetesClients(DBGridAutresComptes, "StaticTextAUTRECODE_TVA", "StaticTextAUTRETVA_TAUX",
                                    "StaticTextAUTRESoldeTTC", "StaticTextAUTREDateRevision", StaticTextAUTRECODE_TVA,
                                    StaticTextAUTRETVA_TAUX));
  colonne->addWidget(DBGridAutresComptes);

  auto* totaux = new QGridLayout();
  // Adds one row of totals: the caption in layout column 0, then one amount per VAT column from
  // layout column 1 on. The returned array keeps the zero-based order of the VAT columns, so slot
  // k matches Soldes.Colonnes[k].
  const auto ligne = [&](int L, const QString& Libelle, const std::string& Nom) {
    TLigne l{};
    totaux->addWidget(new QLabel(Libelle, contenu), L, 0);
    for (int i = 0; i < NbCol; ++i) {
      auto* m = new TLabelMonnaie(contenu);
      m->setObjectName(QString::fromStdString(Nom + std::to_string(i + 1)));
      totaux->addWidget(m, L, i + 1);
      l[static_cast<size_t>(i)] = m;
    }
    return l;
  };
  // Adds a row holding a single overall amount, placed one column to the right of the per-code
  // amounts so that the two kinds don't mix.
  const auto seul = [&](int L, const QString& Libelle, const char* Nom) {
    totaux->addWidget(new QLabel(Libelle, contenu), L, 0);
    auto* m = new TLabelMonnaie(contenu);
    m->setObjectName(Nom);
    totaux->addWidget(m, L, NbCol + 1);
    return m;
  };
  LabelMonnaieTotalEncaiss = ligne(0, "Encaissement", "LabelMonnaieTotalEncaiss");
  LabelMonnaieTotalDebit = ligne(1, "Débit", "LabelMonnaieTotalDebit");
  LabelMonnaieHTEncaiss = ligne(2, "HT encaissement", "LabelMonnaieHTEncaiss");
  LabelMonnaieHTDebit = ligne(3, "HT débit", "LabelMonnaieHTDebit");
  LabelMonnaieTVAEncaiss = ligne(4, "TVA", "LabelMonnaieTVAEncaiss");
  LabelMonnaieTotalTTC = seul(5, "Total TTC", "LabelMonnaieTotalTTC");
  LabelMonnaieTotalIgnorees = seul(6, "Ecritures ignorées", "LabelMonnaieTotalIgnorees");
  ContexteEcrituresIgnorees = new TContexte(contenu);
  ContexteEcrituresIgnorees->setObjectName("ContexteEcrituresIgnorees");
  // Row 6 is the row of the ignored total; the marker must follow that total if the rows are
  // renumbered.
  totaux->addWidget(ContexteEcrituresIgnorees, 6, NbCol + 2);
  LabelMonnaieCreanceTTC = seul(7, "Créances clients / Ventes à l'encaissement TTC", "LabelMonnaieCreanceTTC");
  LabelMonnaieTotalHT = seul(8, "Base HT", "LabelMonnaieTotalHT");
  LabelMonnaieCreanceHT = seul(9, "Créances clients / Ventes à l'encaissement HT", "LabelMonnaieCreanceHT");
  LabelMonnaieTVATheorique = seul(10, "TVA Théorique", "LabelMonnaieTVATheorique");
  colonne->addLayout(totaux);

  colonne->addWidget(new QLabel("Comptes de TVA", contenu));
  DBGridComptesTVA = Grille(contenu, "DBGridComptesTVA", 2 + NbCol);
  // One band row is enough here, because this grid carries the rates in its own column headers.
  // Each VAT code takes a single column, starting at 2, not a pair.
  auto* codesTVA = new TBandeauColonnes(*DBGridComptesTVA, 1, contenu);
  for (int i = 0; i < NbCol; ++i)
    StaticTextTVACODE_TVA[static_cast<size_t>(i)] = codesTVA->Ajouter(QString("StaticTextTVACODE_TVA%1").arg(i + 1), 0, 2 + i, 2 + i);
  FBandeaux.push_back(codesTVA);
  colonne->addWidget(codesTVA);
  colonne->addWidget(DBGridComptesTVA);
  auto* ecarts = new QGridLayout();
  ecarts->addWidget(new QLabel("Ecart à justifier", contenu), 0, 0);
  for (int i = 0; i < NbCol; ++i) {
    auto* m = new TLabelMonnaie(contenu);
    m->setObjectName(QString("LabelMonnaieEcart%1").arg(i + 1));
    ecarts->addWidget(m, 0, i + 1);
    LabelMonnaieEcart[static_cast<size_t>(i)] = m;
  }
  colonne->addLayout(ecarts);
  // The scroll area takes ownership of the page here, and the page already has its layout.
  defilement->setWidget(contenu);
  principal->addWidget(defilement, 1);

  auto* bas = new QHBoxLayout();
  LabelErreur1 = new QLabel("ATTENTION ! Veuillez vérifier le paramétrage des codes TVA (colonnes déductible / collectée).", this);
  LabelErreur1->setObjectName("LabelErreur1");
  LabelErreur2 = new QLabel("Présence de comptes déjà utilisés sur un autre code.", this);
  LabelErreur2->setObjectName("LabelErreur2");
  // Both warnings start hidden, otherwise they would appear with the frame before any balance had
  // been computed.
  LabelErreur1->hide();
  LabelErreur2->hide();
  XPBitBtnDetail = new QPushButton("&Détail des écritures ignorées...", this);
  XPBitBtnDetail->setObjectName("XPBitBtnDetail");
  XPBitBtnInfos = new QPushButton("&Informations...", this);
  XPBitBtnInfos->setObjectName("XPBitBtnInfos");
  bas->addWidget(LabelErreur1);
  bas->addWidget(LabelErreur2);
  bas->addStretch();
  bas->addWidget(XPBitBtnDetail);
  bas->addWidget(XPBitBtnInfos);
  principal->addLayout(bas);
  // The lists are read at the click, not at the connection, so both buttons show what the last
  // AfficherFeuille left in the members.
  connect(XPBitBtnDetail, &QPushButton::clicked, this, [this] { Montrer("Détail des écritures ignorées", Soldes.EcrituresIgnorees); });
  connect(XPBitBtnInfos, &QPushButton::clicked, this, [this] { Montrer("Informations", ListeInformations); });
}

// Copies the lines in order into an error list and displays it under the given title. An empty
// list opens nothing, which agrees with the buttons being disabled in that case.
void TFrameTVASoldesClients::Montrer(const std::string& Titre, const std::vector<std::string>& Lignes) {
  if (Lignes.empty()) return;
  TListeErreurs liste;
  for (const std::string& l : Lignes) liste.Ajouter(l);
  AfficherListeErreurs(Titre, liste);
}

// Refreshes the whole tab and can be called again, since the grids are emptied and the labels
// overwritten. Soldes.Remplir must come first: the columns, rows, totals, warnings and the state
// of the detail button are all taken from Soldes. Controle serves for the information list alone.
void TFrameTVASoldesClients::AfficherFeuille(TControleTVA& Controle) {
  Soldes.Remplir();
  InitialiserColonnesTVA();
  RemplirGrille(*DBGridComptesClients, Soldes.ComptesClients);
  RemplirGrille(*DBGridAutresComptes, Soldes.AutresComptes);
  RemplirComptesTVA();
  CalculerTotaux();
  LabelErreur1->setVisible(Soldes.CompteEnDoublons);
  LabelErreur2->setVisible(Soldes.CompteEnDoublons);
  XPBitBtnDetail->setEnabled(!Soldes.EcrituresIgnorees.empty());
  ListeInformations = Controle.ControleTVATheorique().ObtenirListeErreursSoldeClient();
  XPBitBtnInfos->setEnabled(!ListeInformations.empty());
  ContexteEcrituresIgnorees->setToolTip(QString::fromUtf8(AideEcrituresIgnorees));
}

// Fits the fixed set of columns to the codes present in Soldes.Colonnes: the first ones get their
// code and rate, the rest are hidden. Nothing is created or removed, so a later call with more
// codes shows the hidden columns again.
void TFrameTVASoldesClients::InitialiserColonnesTVA() {
  for (QTableWidget* g : {DBGridComptesClients, DBGridAutresComptes}) {
    // The revision date is read at each call, so the title of the balance column follows it.
    QStringList titres{"N° compte", "Libellé", QString::fromStdString(DateToStr(DateRevision()))};
    for (int i = 0; i < NbCol; ++i) titres << "Encaissement" << "Débit";
    // The empty title belongs to the spacer; without it the last title would sit one column too
    // far left.
    titres << QString() << "Ecritures ignorées";
    g->setHorizontalHeaderLabels(titres);
  }
  QStringList titresTVA{"N° compte", "Libellé"};
  for (int i = 0; i < NbCol; ++i) {
    const size_t k = static_cast<size_t>(i);
    // With two codes, for example, i = 2 is the first unused column: grid columns 7 and 8 of the
    // account grids and column 4 of the VAT grid are hidden.
    const bool utilisee = i < static_cast<int>(Soldes.Colonnes.size());
    QString code, taux;
    if (utilisee) {
      const TColonneSoldesClients& c = Soldes.Colonnes[k];
      code = QString::fromStdString(c.Code);
      // A rate whose text is exactly "0" is shown as it is; the others go through the percentage
      // format.
      taux = c.TauxTexte == "0" ? "0" : QString::fromStdString(KELFormater::Nombre(c.Taux, ktcPourcentage));
    }
    // An unused column still adds an empty title, which keeps the list in step with the grid's
    // columns.
    titresTVA << taux;
    for (QLabel* l : {StaticTextCODE_TVA[k], StaticTextAUTRECODE_TVA[k], StaticTextTVACODE_TVA[k]}) {
      l->setText(code);
      l->setVisible(utilisee);
    }
    for (QLabel* l : {StaticTextTVA_TAUX[k], StaticTextAUTRETVA_TAUX[k]}) {
      l->setText(taux);
      l->setVisible(utilisee);
    }
    for (QTableWidget* g : {DBGridComptesClients, DBGridAutresComptes}) {
      g->setColumnHidden(3 + 2 * i, !utilisee);
      g->setColumnHidden(4 + 2 * i, !utilisee);
    }
    DBGridComptesTVA->setColumnHidden(2 + i, !utilisee);
    // The differences have their own layout but are hidden with the per-code totals. The single
    // totals are not touched here.
    for (const TLigne* l : {&LabelMonnaieTotalEncaiss, &LabelMonnaieTotalDebit, &LabelMonnaieHTEncaiss, &LabelMonnaieHTDebit,
                            &LabelMonnaieTVAEncaiss, &LabelMonnaieEcart})
      (*l)[static_cast<size_t>(i)]->setVisible(utilisee);
  }
  DBGridComptesTVA->setHorizontalHeaderLabels(titresTVA);
  // The cast relies on FBandeaux receiving nothing but TBandeauColonnes, as the constructor does.
  // Placing comes last, when the visible columns are settled.
  for (QWidget* b : FBandeaux) static_cast<TBandeauColonnes*>(b)->Placer();
}

// Rebuilds one account grid from nothing, so a second call does not duplicate rows. Cells are also
// written for hidden VAT columns; the spacer gets none.
void TFrameTVASoldesClients::RemplirGrille(QTableWidget& G, const std::vector<TCompteSoldesClients>& Comptes) {
  G.setRowCount(0);
  for (const TCompteSoldesClients& c : Comptes) {
    const int r = G.rowCount();
    G.insertRow(r);
    G.setItem(r, 0, CelluleRapprochementTVA(QString::fromStdString(c.Compte), false));
    G.setItem(r, 1, CelluleRapprochementTVA(QString::fromStdString(c.Libelle), false));
    G.setItem(r, 2, CelluleRapprochementTVA(TexteMontantRapprochementTVA(c.SoldeRevision), true));
    for (int i = 0; i < NbCol; ++i) {
      // The amounts are keyed by VAT column number from 1, hence i + 1. An account without an
      // entry for a column shows a default Currency instead.
      const auto e = c.Encaiss.find(i + 1);
      const auto d = c.Debit.find(i + 1);
      G.setItem(r, 3 + 2 * i, CelluleRapprochementTVA(TexteMontantRapprochementTVA(e == c.Encaiss.end() ? Currency() : e->second), true));
      G.setItem(r, 4 + 2 * i, CelluleRapprochementTVA(TexteMontantRapprochementTVA(d == c.Debit.end() ? Currency() : d->second), true));
    }
    G.setItem(r, ColonneIgnorees, CelluleRapprochementTVA(TexteMontantRapprochementTVA(c.EcrituresIgnorees), true));
  }
}

// Same filling as RemplirGrille, with one amount per VAT code: key i + 1 goes to grid column 2 +
// i.
void TFrameTVASoldesClients::RemplirComptesTVA() {
  DBGridComptesTVA->setRowCount(0);
  for (const TCompteTVASoldesClients& c : Soldes.ComptesTVA) {
    const int r = DBGridComptesTVA->rowCount();
    DBGridComptesTVA->insertRow(r);
    DBGridComptesTVA->setItem(r, 0, CelluleRapprochementTVA(QString::fromStdString(c.Compte), false));
    DBGridComptesTVA->setItem(r, 1, CelluleRapprochementTVA(QString::fromStdString(c.Libelle), false));
    for (int i = 0; i < NbCol; ++i) {
      const auto t = c.TVA.find(i + 1);
      DBGridComptesTVA->setItem(r, 2 + i, CelluleRapprochementTVA(TexteMontantRapprochementTVA(t == c.TVA.end() ? Currency() : t->second), true));
    }
  }
}

// Copies the totals already computed in Soldes into the labels; no sum is made here.
void TFrameTVASoldesClients::CalculerTotaux() {
  for (int i = 0; i < NbCol; ++i) {
    const size_t k = static_cast<size_t>(i);
    const bool utilisee = k < Soldes.Colonnes.size();
    // The length of Soldes.Colonnes decides whether a list is read, so each list passed must hold
    // at least as many amounts as there are columns. Unused columns are given a default Currency,
    // so a hidden label keeps no amount from an earlier display.
    const auto v = [&](const std::vector<Currency>& Liste) { return utilisee ? Liste[k] : Currency(); };
    LabelMonnaieTotalEncaiss[k]->SetMontant(v(Soldes.TotalEncaiss));
    LabelMonnaieTotalDebit[k]->SetMontant(v(Soldes.TotalDebit));
    LabelMonnaieHTEncaiss[k]->SetMontant(v(Soldes.HTEncaiss));
    LabelMonnaieHTDebit[k]->SetMontant(v(Soldes.HTDebit));
    LabelMonnaieTVAEncaiss[k]->SetMontant(v(Soldes.TVAEncaiss));
    LabelMonnaieEcart[k]->SetMontant(v(Soldes.Ecart));
  }
  LabelMonnaieTotalTTC->SetMontant(Soldes.TotalTTC);
  LabelMonnaieTotalIgnorees->SetMontant(Soldes.TotalIgnorees);
  LabelMonnaieCreanceTTC->SetMontant(Soldes.CreanceTTC);
  LabelMonnaieTotalHT->SetMontant(Soldes.TotalHT);
  LabelMonnaieCreanceHT->SetMontant(Soldes.CreanceHT);
  LabelMonnaieTVATheorique->SetMontant(Soldes.TVATheorique);
}

}  // namespace kel
