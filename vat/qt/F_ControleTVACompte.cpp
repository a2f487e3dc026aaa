// The accounts-in-error window of the VAT control (see F_ControleTVACompte.h).
#include "vat/qt/F_ControleTVACompte.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "vat/qt/F_ControleTVAErreurParam.h"
#include "vat/qt/F_EditionControleTVA.h"
#include "vat/qt/OutilsTVAQt.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

// Null until CreerFiche makes the window, so users of this pointer test it first.
TFormControleTVACompte* FormControleTVACompte = nullptr;
// Opens an entry for editing, given its number and account. It may be left empty: EcritureChoisie
// then skips the editing but still checks the entry and refills the tree.
std::function<void(int32_t, const std::string&)> TFormControleTVACompte::ModifierEcriture;

namespace {

// The kind of a row, stored under Qt::UserRole in the label column. An item without that data
// would read as 0, an entry, so each code and account node must set its kind.
enum : int { tnEcriture = 0, tnCode = 1, tnCompte = 2 };

std::string TexteMontantControle(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }

}  // namespace

// Builds the tree, the options and the totals; the rows come later, from Recharger. Both filter
// boxes go through that same method, so the error table, the tree and the state of the boxes
// change together.
TFormControleTVACompte::TFormControleTVACompte(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormControleTVACompte");
  setWindowTitle(QString::fromUtf8("Contrôle de TVA (comptes en erreurs)"));
  AdvColumnGridDetail = new QTreeWidget(this);
  AdvColumnGridDetail->setObjectName("AdvColumnGridDetail");
  // The count follows ccCompte, which must stay the last column; the labels below are given in the
  // order of the column constants.
  AdvColumnGridDetail->setColumnCount(ccCompte + 1);
  AdvColumnGridDetail->setHeaderLabels({"TVA / Compte", "Journal", "Date", "Hors Taxe", QString::fromUtf8("TVA Théorique"),
                                        QString::fromUtf8("TVA Comptabilisée"), QString::fromUtf8("Différence"), "", ""});
  AdvColumnGridDetail->headerItem()->setForeground(ccDifference, QColor(0x80, 0, 0));
  // The two hidden columns carry the entry number and the account code of each entry row, which
  // EcritureChoisie reads back.
  AdvColumnGridDetail->setColumnHidden(ccEcriture, true);
  AdvColumnGridDetail->setColumnHidden(ccCompte, true);
  AdvColumnGridDetail->setColumnWidth(ccLibelle, 330);
  AdvColumnGridDetail->setSelectionBehavior(QAbstractItemView::SelectRows);
  connect(AdvColumnGridDetail, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* Ligne, int) { Executer([this, Ligne] { EcritureChoisie(Ligne); }); });

  // Must come before the layout below, which places the three buttons passed here.
  tvaqt::BoutonsArbreTVA(*this, *AdvColumnGridDetail, BitBtnFermer, XPBitBtnDevelop, XPBitBtnReplier);
  XPBitBtnImprimer = new QPushButton("Imprimer", this);
  XPBitBtnImprimer->setObjectName("XPBitBtnImprimer");
  CheckBoxEviterInv = new QCheckBox(QString::fromUtf8("Eviter les écritures d'inventaire"), this);
  CheckBoxEviterInv->setObjectName("CheckBoxEviterInv");
  CheckBoxMasquer6 = new QCheckBox("Masquer les comptes de charges", this);
  CheckBoxMasquer6->setObjectName("CheckBoxMasquer6");
  CheckBoxAffichage =
      new QCheckBox(QString::fromUtf8("Ne pas afficher cette fenêtre à l'ouverture du contrôle de TVA"), this);
  CheckBoxAffichage->setObjectName("CheckBoxAffichage");
  // clicked, not toggled: setting the boxes from code does not refill the tree.
  connect(CheckBoxEviterInv, &QCheckBox::clicked, this, [this](bool Coche) {
    Executer([this, Coche] {
      TControleTVA::SetAfficherEcrInv(Coche);
      Recharger();
    });
  });
  connect(CheckBoxMasquer6, &QCheckBox::clicked, this, [this](bool Coche) {
    Executer([this, Coche] {
      // The box says hide and the field says show, hence the inversion. The choice applies at once
      // to the tree but reaches PARAM_TVA only at closing.
      FAfficherComptes6 = !Coche;
      Recharger();
    });
  });
  connect(XPBitBtnImprimer, &QPushButton::clicked, this, [this] {
    Executer([this] {
      if (ControleTVA == nullptr) return;
      CreerFiches().CreerFiche(FormEditionControleTVA);
      if (FormEditionControleTVA != nullptr) FormEditionControleTVA->AfficherFeuille(*ControleTVA);
    });
  });
  // The options are saved at closing. Closing is then accepted whatever happened, so a failed
  // write does not keep the user in the window.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) {
    Executer([this] { EnregistrerOptions(); });
    Fermer = true;
  };

  const auto etiquette = [this](const char* Nom, const char* Texte) {
    auto* l = new QLabel(QString::fromUtf8(Texte), this);
    l->setObjectName(Nom);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  LabelMonnaieHT = etiquette("LabelMonnaieHT", "0,00");
  LabelMonnaieTVATheorique = etiquette("LabelMonnaieTVATheorique", "0,00");
  LabelMonnaieTVAComptabilisee = etiquette("LabelMonnaieTVAComptabilisee", "0,00");
  LabelMonnaieEcart = etiquette("LabelMonnaieEcart", "0,00");

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(CheckBoxAffichage);
  principal->addWidget(AdvColumnGridDetail, 1);
  auto* totaux = new QHBoxLayout;
  totaux->addStretch();
  totaux->addWidget(new QLabel("Hors Taxe", this));
  totaux->addWidget(LabelMonnaieHT);
  totaux->addWidget(new QLabel(QString::fromUtf8("TVA Théorique"), this));
  totaux->addWidget(LabelMonnaieTVATheorique);
  totaux->addWidget(new QLabel(QString::fromUtf8("TVA comptabilisée"), this));
  totaux->addWidget(LabelMonnaieTVAComptabilisee);
  totaux->addWidget(new QLabel("Ecart", this));
  totaux->addWidget(LabelMonnaieEcart);
  principal->addLayout(totaux);
  auto* bas = new QHBoxLayout;
  bas->addWidget(XPBitBtnDevelop);
  bas->addWidget(XPBitBtnReplier);
  bas->addWidget(CheckBoxEviterInv);
  bas->addWidget(CheckBoxMasquer6);
  bas->addStretch();
  bas->addWidget(XPBitBtnImprimer);
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  setMinimumSize(1024, 568);
  ApresCreation();
}

TFormControleTVACompte::~TFormControleTVACompte() = default;

// The columns say hide and the fields say show: a stored true in TP_MASQUER_COMPTES_CHARGES gives
// FAfficherComptes6 = false. Without a row both fields are true, and the test on Eof comes first
// so that no field is read then.
void TFormControleTVACompte::ChargerParametres() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT TP_MASQUER_CONTROLE_CPT, TP_MASQUER_COMPTES_CHARGES FROM PARAM_TVA");
  q->First();
  FAfficherControle = q->Eof() || !q->Fields()[0]->AsBoolean();
  FAfficherComptes6 = q->Eof() || !q->Fields()[1]->AsBoolean();
}

// The control is borrowed and must live until the modal call returns. FTVACode and FColDed must be
// set by the caller beforehand. With AvecParam false the two display fields keep the values they
// have instead of being read from PARAM_TVA.
void TFormControleTVACompte::AfficherFeuille(TControleTVA& Controle, bool AvecParam) {
  ControleTVA = &Controle;
  if (AvecParam) ChargerParametres();
  // The boxes are set before Recharger because RafraichirErreurs reads the state of this one;
  // setChecked does not emit clicked, so the tree is filled once.
  CheckBoxEviterInv->setChecked(TControleTVA::AfficherEcrInv());
  CheckBoxAffichage->setChecked(!FAfficherControle);
  CheckBoxMasquer6->setChecked(!FAfficherComptes6);
  Recharger();
  setWindowTitle(Q8("Contrôle de TVA (comptes en erreurs) au " + DateToStr(DateRevision())));
  ExecuterModal(*this);
}

// The error table is rebuilt first, since the tree and the options are both derived from it. The
// filling is given to the wait window as its work, and the boxes are enabled or disabled once it
// is done.
void TFormControleTVACompte::Recharger() {
  RafraichirErreurs();
  TAttente attente("Patientez");
  attente.SetTitre("Patientez");
  attente.SetTexte("Remplissage de la grille...");
  attente.SurTraitement = [this](TAttente*) { RemplirGrille(); };
  attente.Executer();
  ActiverOptions();
}

// One filter comes from a box and another from a field: the inventory option must already be on
// its box and the charge accounts option in FAfficherComptes6.
void TFormControleTVACompte::RafraichirErreurs() {
  ControleTVA->Erreurs().RemplirTableErreurs(FTVACode, FColDed, CheckBoxEviterInv->isChecked(), FAfficherComptes6);
}

// Turns the flat list of errors into code, account and entry levels by comparing each row with the
// current nodes. This relies on the rows of a code, and of an account within it, following one
// another: a code that came back later in the list would get a second node.
void TFormControleTVACompte::RemplirGrille() {
  AdvColumnGridDetail->clear();
  // The totals are members and would add up from one refill to the next without this.
  FHT = FTVATheorique = FTVAComptabilisee = Currency();
  QTreeWidgetItem* code = nullptr;
  QTreeWidgetItem* compte = nullptr;
  // The sums of a node: pre-tax and theoretical VAT only; a node's posted VAT and difference are not summed.
  std::map<QTreeWidgetItem*, std::pair<Currency, Currency>> sommes;
  const auto noeud = [this](QTreeWidgetItem* Parent, const std::string& Texte, int Genre, const QColor& Fond) {
    auto* n = Parent == nullptr ? new QTreeWidgetItem(AdvColumnGridDetail) : new QTreeWidgetItem(Parent);
    n->setText(ccLibelle, Q8(Texte));
    n->setData(ccLibelle, Qt::UserRole, Genre);
    for (int c = 0; c < AdvColumnGridDetail->columnCount(); ++c) {
      QFont f = n->font(c);
      f.setBold(true);
      n->setFont(c, f);
      n->setBackground(c, Fond);
    }
    return n;
  };
  const QColor jaune = CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR"));
  const QColor bleu(0xCB, 0xE1, 0xFC);
  const auto montant = [](QTreeWidgetItem* Ligne, int Colonne, Currency M) {
    Ligne->setText(Colonne, Q8(TexteMontantControle(M)));
    Ligne->setTextAlignment(Colonne, Qt::AlignRight | Qt::AlignVCenter);
    // Only amounts below zero are red; zero is blue.
    Ligne->setForeground(Colonne, M < Currency() ? Qt::red : Qt::blue);
  };
  for (const TErreurControleTVA& e : ControleTVA->Erreurs().Erreurs()) {
    // Accounts starting with 445 share one node without their number: consecutive rows on 44571
    // and 44566 under the same code both go under "Autres écritures". Their own account stays in
    // the hidden column.
    const std::string texte = e.CptCode.starts_with("445") ? "Autres écritures" : e.CptCode + " - " + e.CptLib;
    if (code == nullptr || code->text(ccLibelle) != Q8(e.TVACode)) {
      code = noeud(nullptr, e.TVACode, tnCode, bleu);
      // Without this, a new code starting with the account that ended the previous one would keep
      // the old account node, and its entries would hang under the wrong code.
      compte = nullptr;
    }
    if (compte == nullptr || compte->text(ccLibelle) != Q8(texte)) compte = noeud(code, texte, tnCompte, jaune);
    auto* l = new QTreeWidgetItem(compte);
    l->setText(ccLibelle, QString::number(e.EcrCode));
    l->setData(ccLibelle, Qt::UserRole, tnEcriture);
    l->setText(ccJournal, Q8(e.JnlCode));
    l->setText(ccDate, Q8(e.DateEcr));
    montant(l, ccHT, e.MtHT);
    montant(l, ccTVATheorique, e.MtTVA);
    montant(l, ccTVAComptabilisee, e.MtSTVA);
    // With a theoretical VAT of 200 and a posted VAT of 180, the row shows -20 in red, while the
    // gap of the totals shows 20.
    montant(l, ccDifference, e.Difference);
    l->setText(ccEcriture, QString::number(e.EcrCode));
    l->setText(ccCompte, Q8(e.CptCode));
    // Each entry counts once in its account and once in its code, so a code node shows the sum of
    // its accounts.
    for (QTreeWidgetItem* n : {code, compte}) {
      sommes[n].first += e.MtHT;
      sommes[n].second += e.MtTVA;
    }
    FHT += e.MtHT;
    FTVATheorique += e.MtTVA;
    FTVAComptabilisee += e.MtSTVA;
  }
  for (const auto& [n, s] : sommes) {
    n->setText(ccHT, Q8(TexteMontantControle(s.first)));
    n->setText(ccTVATheorique, Q8(TexteMontantControle(s.second)));
    n->setTextAlignment(ccHT, Qt::AlignRight | Qt::AlignVCenter);
    n->setTextAlignment(ccTVATheorique, Qt::AlignRight | Qt::AlignVCenter);
  }
  // Everything is unfolded after a refill; ReplierNoeuds relies on it and only folds.
  AdvColumnGridDetail->expandAll();
  LabelMonnaieHT->setText(Q8(TexteMontantControle(FHT)));
  LabelMonnaieTVATheorique->setText(Q8(TexteMontantControle(FTVATheorique)));
  LabelMonnaieTVAComptabilisee->setText(Q8(TexteMontantControle(FTVAComptabilisee)));
  // The gap of the totals is theoretical minus posted, where each row's difference is posted minus theoretical.
  LabelMonnaieEcart->setText(Q8(TexteMontantControle(FTVATheorique - FTVAComptabilisee)));
}

// The filter on charge accounts needs errors in general and errors on charge entries; the one on
// inventory entries needs only the first.
void TFormControleTVACompte::ActiverOptions() {
  const bool erreurs = ControleTVA->Erreurs().ErreursControle(false);
  CheckBoxEviterInv->setEnabled(erreurs);
  CheckBoxMasquer6->setEnabled(erreurs && ControleTVA->Erreurs().ErreursEcrCharge(false, false));
}

// Folded nodes are remembered by text because a refill deletes the items. An account is prefixed
// by its code, as the same account can appear under several: code "N20" and account "607 - Achats"
// give "N20 - 607 - Achats".
std::vector<std::string> TFormControleTVACompte::NoeudsReplies() const {
  std::vector<std::string> replies;
  for (int i = 0; i < AdvColumnGridDetail->topLevelItemCount(); ++i) {
    QTreeWidgetItem* code = AdvColumnGridDetail->topLevelItem(i);
    const std::string c = code->text(ccLibelle).toStdString();
    if (!code->isExpanded()) replies.push_back(c);
    for (int j = 0; j < code->childCount(); ++j)
      if (!code->child(j)->isExpanded()) replies.push_back(c + " - " + code->child(j)->text(ccLibelle).toStdString());
  }
  return replies;
}

// Folds the nodes whose text is in the list, built in the same form as in NoeudsReplies. A name no
// longer in the tree is ignored, and nodes that are new stay unfolded.
void TFormControleTVACompte::ReplierNoeuds(const std::vector<std::string>& Noeuds) {
  const auto replie = [&](const std::string& Texte) { return std::find(Noeuds.begin(), Noeuds.end(), Texte) != Noeuds.end(); };
  for (int i = 0; i < AdvColumnGridDetail->topLevelItemCount(); ++i) {
    QTreeWidgetItem* code = AdvColumnGridDetail->topLevelItem(i);
    const std::string c = code->text(ccLibelle).toStdString();
    if (replie(c)) code->setExpanded(false);
    for (int j = 0; j < code->childCount(); ++j)
      if (replie(c + " - " + code->child(j)->text(ccLibelle).toStdString())) code->child(j)->setExpanded(false);
  }
}

// Edits the entry of the clicked row, checks that entry again, refills the tree and selects a
// sensible row. Code and account nodes are ignored.
void TFormControleTVACompte::EcritureChoisie(QTreeWidgetItem* Ligne) {
  if (Ligne == nullptr || Ligne->data(ccLibelle, Qt::UserRole).toInt() != tnEcriture) return;
  // Copied now, because Recharger clears the tree and Ligne no longer exists after it.
  const int32_t ecriture = Ligne->text(ccEcriture).toInt();
  const std::string compte = Ligne->text(ccCompte).toStdString();
  // The entry rows in the tree's order, to find the row above the clicked one after the refill.
  std::vector<QTreeWidgetItem*> avant;
  for (QTreeWidgetItemIterator it(AdvColumnGridDetail); *it != nullptr; ++it)
    if ((*it)->data(ccLibelle, Qt::UserRole).toInt() == tnEcriture) avant.push_back(*it);
  const int rang = static_cast<int>(std::find(avant.begin(), avant.end(), Ligne) - avant.begin());
  const std::vector<std::string> replies = NoeudsReplies();
  // Folds the nodes again on every exit, including the early returns and an exception from the
  // editing or the check. It refers to the list declared just above, which is destroyed after it.
  struct TRestaurer {
    TFormControleTVACompte& F;
    const std::vector<std::string>& Replies;
    ~TRestaurer() { F.ReplierNoeuds(Replies); }
  } restaurer{*this, replies};
  if (ModifierEcriture) ModifierEcriture(ecriture, compte);
  // Only the edited entry is checked again, and this must come before Recharger, which builds the
  // tree from the errors found.
  ControleTVA->ControlerEcriture(ecriture);
  Recharger();
  std::vector<QTreeWidgetItem*> apres;
  for (QTreeWidgetItemIterator it(AdvColumnGridDetail); *it != nullptr; ++it)
    if ((*it)->data(ccLibelle, Qt::UserRole).toInt() == tnEcriture) apres.push_back(*it);
  // No entry is left in error under the current filters, so the window closes by itself.
  if (apres.empty()) {
    FermerAvecResultat(mrOk);
    return;
  }
  // The entry is still in error: its first row is selected, as an entry may have several.
  for (QTreeWidgetItem* l : apres)
    if (l->text(ccEcriture).toInt() == ecriture) {
      AdvColumnGridDetail->setCurrentItem(l);
      return;
    }
  // The entry is gone, so the row above it is taken. Clicked at position 3, it gives 2; clicked at
  // 0, it stays at 0. Several rows may disappear at once: from position 4 the target is 3, but
  // with two rows left the limit brings it to 1.
  const int cible = rang > 0 ? rang - 1 : 0;
  AdvColumnGridDetail->setCurrentItem(apres[std::min<size_t>(cible, apres.size() - 1)]);
}

// Both boxes say hide, like the columns, so they are written without inversion. The inventory
// option is not stored here: its box passes it to TControleTVA at the click.
void TFormControleTVACompte::EnregistrerOptions() {
  const KELValSQL& v = KELValSQLJet::Instance();
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PARAM_TVA SET TP_MASQUER_CONTROLE_CPT = " + v.Booleen(CheckBoxAffichage->isChecked()) +
                                           ", TP_MASQUER_COMPTES_CHARGES = " + v.Booleen(CheckBoxMasquer6->isChecked()));
}

// Without a window to show the errors, the answer is a cancel and not an acceptance.
int TFenetresControleTVAQt::AfficherErreursParametres(const std::vector<std::string>& Erreurs) {
  CreerFiches().CreerFiche(FormControleTVAErreurParam);
  return FormControleTVAErreurParam == nullptr ? mrCancel : FormControleTVAErreurParam->AfficherFeuille(Erreurs);
}

// Uses the shared window, so the filters of an earlier opening are cleared first, and the display
// options are read again from PARAM_TVA.
void TFenetresControleTVAQt::AfficherComptesEnErreur(TControleTVA& Controle) {
  CreerFiches().CreerFiche(FormControleTVACompte);
  if (FormControleTVACompte == nullptr) return;
  FormControleTVACompte->FTVACode.clear();
  FormControleTVACompte->FColDed.clear();
  FormControleTVACompte->AfficherFeuille(Controle, true);
}

}  // namespace kel
