// The lines behind the turnover and the deductible VAT of a return (see F_GestionCADebit.h).
#include "vat/qt/F_GestionCADebit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>
#include <string>

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"
#include "vat/qt/EditionsPreparationTVA.h"
#include "vat/qt/OutilsTVAQt.h"

namespace kel {

using tvaqt::Q8;

namespace {

// Shows, as a three-level tree, the accounting lines that LireDetailCATVA returns for one side of
// a return: a row per group, under it a row per account, under that the lines. The caller fills
// the month, the year and EncaissementsAPart, then calls AfficherFeuille, which records the side
// before the modal run. Showing the window triggers the load, and an empty load closes it. The
// hidden last column carries each line's code from Charger to VoirEcriture. Keys and header clicks
// go through the two expand and collapse buttons, which keeps Developper in step with them.
enum : int { cdReference, cdCompte, cdDate, cdPiece, cdJournal, cdMontant, cdTVA, cdLeCode };

}  // namespace

// One hook shared by every instance. The receipts and payments window calls it too, so a change of
// its arguments or their order touches both windows.
std::function<void(int32_t, int32_t)> TFormGestionCADebit::AfficherEcriture;

TFormGestionCADebit::TFormGestionCADebit(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionCADebit");
  AdvColumnGridDetail = new QTreeWidget(this);
  AdvColumnGridDetail->setObjectName("AdvColumnGridDetail");
  AdvColumnGridDetail->setColumnCount(8);
  // The line's code travels as text in this hidden column, the last of the enum; VoirEcriture
  // reads it back from the row.
  AdvColumnGridDetail->setColumnHidden(cdLeCode, true);
  AdvColumnGridDetail->setSelectionBehavior(QAbstractItemView::SelectRows);
  connect(AdvColumnGridDetail, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* Ligne, int) { VoirEcriture(Ligne); });
  CheckBoxEviterEcrAnt = new QCheckBox(QString::fromUtf8("Eviter les écritures antérieures"), this);
  CheckBoxEviterEcrAnt->setObjectName("CheckBoxEviterEcrAnt");
  // Listens to clicked and not to toggled: the setChecked(false) of showEvent then starts no load
  // of its own, and the opening reads the lines once.
  connect(CheckBoxEviterEcrAnt, &QCheckBox::clicked, this, [this] { Charger(); });
  // Must come before the connects below: it is the step that gives the three button pointers their
  // value.
  tvaqt::BoutonsArbreTVA(*this, *AdvColumnGridDetail, BitBtnFermer, XPBitBtnDevelop, XPBitBtnReplier);
  // These two connects only record the last direction taken, which the header's right click reads
  // to choose the opposite one.
  connect(XPBitBtnDevelop, &QPushButton::clicked, this, [this] { Developper = true; });
  connect(XPBitBtnReplier, &QPushButton::clicked, this, [this] { Developper = false; });
  // The grid's own "+" and "-" act on the current row only, and its header ignores a right click: both come here.
  AdvColumnGridDetail->installEventFilter(this);
  // A header is a scroll area, so its mouse events reach its viewport; eventFilter compares
  // against this same object.
  AdvColumnGridDetail->header()->viewport()->installEventFilter(this);
  XPBitBtnVisuEcr = new QPushButton("Vis&u. ecr...", this);
  XPBitBtnVisuEcr->setObjectName("XPBitBtnVisuEcr");
  connect(XPBitBtnVisuEcr, &QPushButton::clicked, this, [this] { VoirEcriture(AdvColumnGridDetail->currentItem()); });
  auto* legende = new QLabel(QString::fromUtf8("Ecriture antérieure à la déclaration."), this);
  auto* jaune = new QLabel(this);
  jaune->setFixedSize(14, 14);
  jaune->setStyleSheet("background-color: " + CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")).name());
  LabelCodeTVAAbsent = new QLabel("Code TVA absent", this);
  LabelCodeTVAAbsent->setObjectName("LabelCodeTVAAbsent");
  LabelCodeTVAAbsent->setToolTip(QString::fromUtf8(
      "Cette classe liste les écritures ne portant aucun code TVA, ni sur l'écriture ni dans le paramétrage du compte HT. "
      "Certaines racines de comptes, par nature non soumises à la TVA, en sont exclues : 603, 63 sauf 633, 64 sauf 6475, "
      "66 sauf 665, 67, 68 et 69. Cette exclusion n'étant pas stricte, l'affectation d'un code TVA, soit dans le "
      "paramétrage sur le compte HT soit dans l'écriture, permettra sa prise en compte dans la déclaration."));
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(AdvColumnGridDetail, 1);
  auto* bas = new QHBoxLayout;
  bas->addWidget(CheckBoxEviterEcrAnt);
  bas->addWidget(jaune);
  bas->addWidget(legende);
  bas->addWidget(LabelCodeTVAAbsent);
  bas->addStretch();
  bas->addWidget(XPBitBtnDevelop);
  bas->addWidget(XPBitBtnReplier);
  bas->addWidget(XPBitBtnVisuEcr);
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  resize(887, 500);
  ApresCreation();
}

TFormGestionCADebit::~TFormGestionCADebit() = default;

void TFormGestionCADebit::AfficherFeuille(TTypeCAFournisseurs CAFournisseurs) {
  // Stored before the modal run because showEvent and Charger read it for the title, the headers
  // and the columns.
  TypeCAFournisseurs = CAFournisseurs;
  ExecuterModal(*this);
}

void TFormGestionCADebit::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Reset before Charger reads it, so each opening starts with the earlier lines included.
  CheckBoxEviterEcrAnt->setChecked(false);
  LabelCodeTVAAbsent->setVisible(TypeCAFournisseurs == TTypeCAFournisseurs::cfFournisseurs);
  XPBitBtnVisuEcr->setVisible(static_cast<bool>(AfficherEcriture));
  // Only the opening closes on an empty result. When ticking the box leaves nothing, the answer of
  // Charger is ignored and the window stays open on an empty tree.
  if (!Charger()) FermerAvecResultat(mrCancel);
}

bool TFormGestionCADebit::Charger() {
  const bool ca = TypeCAFournisseurs == TTypeCAFournisseurs::cfCA;
  setWindowTitle(Q8(std::string(ca ? "Détail du chiffre d'affaires pour la déclaration de "
                                   : "Détail de la TVA déductible pour la déclaration de ") +
                    NomMoisEditionTVA(CA_DebitMoisD) + " " + std::to_string(CA_DebitAnneeD)));
  AdvColumnGridDetail->setHeaderLabels({ca ? QString::fromUtf8("Référence") : QString::fromUtf8("Référence TVA"), "Compte",
                                        "Date", QString::fromUtf8("Pièce"), "Journal", ca ? "Montant" : "Montant HT",
                                        "Montant TVA", ""});
  // The VAT amounts are written to the rows on both sides; for the turnover their column is merely
  // hidden.
  AdvColumnGridDetail->setColumnHidden(cdTVA, ca);
  std::vector<TGroupeDetailCATVA> groupes;
  TAttente attente("Attente");
  attente.SetTitre("Patientez");
  attente.SetTexte("Chargement des données...");
  // The read fills the local groupes by reference, so everything that uses it has to come after
  // Executer.
  attente.SurTraitement = [&](TAttente*) {
    groupes = LireDetailCATVA(TypeCAFournisseurs, EncaissementsAPart, CheckBoxEviterEcrAnt->isChecked(), CA_DebitAnneeD,
                              CA_DebitMoisD);
  };
  attente.Executer();
  // Cleared before the test for an empty result, so that lines of the former filter never stay on
  // screen.
  AdvColumnGridDetail->clear();
  if (groupes.empty()) {
    KelMessageDlg::Afficher("Aucune écriture pour la période !", mtWarning, mbOKSeul);
    return false;
  }
  // The yellow limit is the first day of the month: for a return of March 2024, a line of
  // 29/02/2024 is coloured and one of 01/03/2024 is not.
  const TDateTime debutMois = EncodeDate(CA_DebitAnneeD, CA_DebitMoisD, 1);
  const QColor jaune = CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR"));
  const auto montant = [](QTreeWidgetItem* Ligne, int Colonne, Currency M) {
    Ligne->setText(Colonne, Q8(KELFormater::Nombre(M, ktcMonnetaire)));
    Ligne->setTextAlignment(Colonne, Qt::AlignRight | Qt::AlignVCenter);
    QFont f = Ligne->font(Colonne);
    f.setBold(true);
    Ligne->setFont(Colonne, f);
    // Red when the amount's integer part is negative: -0,40 stays blue.
    Ligne->setForeground(Colonne, std::trunc(M.EnDouble()) < 0 ? Qt::red : Qt::blue);
  };
  for (const TGroupeDetailCATVA& g : groupes) {
    auto* groupe = new QTreeWidgetItem(AdvColumnGridDetail);
    groupe->setText(cdReference, Q8(g.Libelle));
    // The span is kept by the tree view, not by the item, so the item has to belong to the tree
    // already.
    groupe->setFirstColumnSpanned(true);
    QFont gras = groupe->font(cdReference);
    gras.setBold(true);
    groupe->setFont(cdReference, gras);
    if (g.SansCodeTVA) groupe->setForeground(cdReference, Qt::red);
    for (const TCompteDetailCATVA& c : g.Comptes) {
      auto* compte = new QTreeWidgetItem(groupe);
      compte->setText(cdCompte, Q8(c.Libelle));
      compte->setFont(cdCompte, gras);
      for (const TLigneDetailCATVA& l : c.Lignes) {
        auto* ligne = new QTreeWidgetItem(compte);
        // A date of 0 means no date: the cell stays blank, and the test below leaves such a line
        // uncoloured.
        ligne->setText(cdDate, l.Date == 0 ? QString() : Q8(FormatDateTime("dd/mm/yyyy", l.Date)));
        ligne->setText(cdPiece, Q8(l.Piece));
        ligne->setText(cdJournal, Q8(l.Journal));
        montant(ligne, cdMontant, l.Montant);
        montant(ligne, cdTVA, l.TVA);
        ligne->setText(cdLeCode, QString::number(l.LeCode));
        // A line dated before the declared month.
        if (l.Date != 0 && l.Date < debutMois)
          for (int col = 0; col < cdLeCode; ++col) ligne->setBackground(col, jaune);
      }
    }
  }
  AdvColumnGridDetail->expandAll();
  // expandAll clicks no button, so the flag is set by hand here.
  Developper = true;
  return true;
}

void TFormGestionCADebit::VoirEcriture(QTreeWidgetItem* Ligne) {
  if (Ligne == nullptr) {
    KelMessageDlg::Afficher("Aucune écriture sélectionnée !", mtWarning, mbOKSeul);
    return;
  }
  // Group and account rows have children and give 0 at once; a line gives its hidden code, and a
  // text that is not a number also reads as 0. Code 0 skips the lookup, and a lookup that answers
  // 0 ends in the same message.
  const int32_t leCode = Ligne->childCount() > 0 ? 0 : Ligne->text(cdLeCode).toInt();
  const int32_t ecrCode = leCode == 0 ? 0 : EcritureLigneDetailCATVA(leCode);
  if (ecrCode == 0) {
    KelMessageDlg::Afficher("Cette ligne n'est pas une écriture !", mtWarning, mbOKSeul);
    return;
  }
  if (AfficherEcriture) AfficherEcriture(ecrCode, leCode);
}

bool TFormGestionCADebit::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == AdvColumnGridDetail && Event->type() == QEvent::KeyPress) {
    // The typed text is compared, not the key code, so the main keyboard and the keypad both work.
    // Returning true keeps the tree from also acting on its current row.
    const QString t = static_cast<QKeyEvent*>(Event)->text();
    if (t == "+" || t == "-") {
      (t == "+" ? XPBitBtnDevelop : XPBitBtnReplier)->click();
      return true;
    }
  }
  if (Objet == AdvColumnGridDetail->header()->viewport() && Event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::RightButton) {
    (Developper ? XPBitBtnReplier : XPBitBtnDevelop)->click();
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Catches "+" and "-" when the focus is on another control of the window that left the key
// unhandled; with the focus on the tree, eventFilter has already consumed them.
void TFormGestionCADebit::keyPressEvent(QKeyEvent* Event) {
  if (Event->text() == "+") {
    XPBitBtnDevelop->click();
    return;
  }
  if (Event->text() == "-") {
    XPBitBtnReplier->click();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

}  // namespace kel
