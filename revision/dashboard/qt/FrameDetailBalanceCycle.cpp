/*
 * Shows the balances by cycle as a table under a fixed header, with a total line below. Rafraichir
 * asks the dashboard object for a new gathering and shows the activity indicator; the
 * 500-millisecond tick then waits for the result, replaces the rows and hides the indicator, which
 * thus marks a pending load. The N-1 cells follow AfficherNM1 when they are built and
 * GestionAffichage afterwards. A click on a cycle caption reaches eventFilter, which opens the
 * print selection for that cycle.
 */
#include "revision/dashboard/qt/FrameDetailBalanceCycle.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/balances/qt/F_SelectEditionBalance.h"
#include "ui/U_GestionCouleurs.h"

namespace kel {

namespace {
// Stems of the cell names, in the order of the N and NM1 arrays of a balance line: "SoldeDeb"
// gives LabelSoldeDebN and LabelSoldeDebNM1. GestionAffichage finds the N-1 cells by these names,
// so the rows must be built from the same stems.
const char* const kColonnes[6] = {"SoldeDeb", "SoldeCre", "SoldeNet", "Charge", "Produit", "GestionNet"};
}

TFrameDetailBalanceCycle::TFrameDetailBalanceCycle(QWidget* Parent) : QWidget(Parent) {
  setObjectName("FrameDetailBalanceCycle");
  auto* v = new QVBoxLayout(this);
  auto* entete = new QWidget(this);
  auto* g = new QGridLayout(entete);
  g->addWidget(CreerLabel("LabelBilan", entete, "Bilan"), 0, 1, 1, 6);
  g->addWidget(CreerLabel("LabelGestion", entete, "Gestion"), 0, 7, 1, 6);
  const char* const titres[6] = {"Solde Débiteur", "Solde créditeur", "Solde net", "Charges", "Produits", "Solde net"};
  // Each amount takes two grid columns, N then N-1: i = 0 uses columns 1 and 2, i = 5 uses 11 and
  // 12. The first three therefore fall under "Bilan" (1 to 6) and the last three under "Gestion"
  // (7 to 12).
  for (int i = 0; i < 6; ++i) {
    g->addWidget(CreerLabel("LabelColonne", entete, titres[i]), 1, 1 + 2 * i, 1, 2);
    LegendesN[i] = CreerLabel((std::string("LabelLegendeN") + kColonnes[i]).c_str(), entete, "N");
    LegendesNM1[i] = CreerLabel((std::string("LabelLegendeNM1") + kColonnes[i]).c_str(), entete, "N-1");
    g->addWidget(LegendesN[i], 2, 1 + 2 * i);
    g->addWidget(LegendesNM1[i], 2, 2 + 2 * i);
  }
  v->addWidget(entete);
  ActivityIndicatorBalanceCycle = CreerIndicateur("ActivityIndicatorBalanceCycle", this);
  v->addWidget(ActivityIndicatorBalanceCycle);
  ScrollBoxBalance = new QWidget(this);
  ScrollBoxBalance->setObjectName("ScrollBoxBalance");
  new QVBoxLayout(ScrollBoxBalance);
  ScrollBoxBalance->layout()->setSpacing(0);
  v->addWidget(ScrollBoxBalance);
  PanelTotal = new QWidget(this);
  PanelTotal->setObjectName("PanelTotal");
  auto* gt = new QGridLayout(PanelTotal);
  gt->addWidget(CreerLabel("LabelTotal", PanelTotal, "Total"), 0, 0);
  const char* const totauxN[6] = {"LabelTotalSoldeDebN", "LabelTotalSoldeCreN", "LabelTotalSoldeNetN",
                                  "LabelTotalCharge",    "LabelTotalProduitN",  "LabelTotalGestionSNN"};
  const char* const totauxNM1[6] = {"LabelTotalSoldeDebNM1", "LabelTotalSoldeCreNM1", "LabelTotalSoldeNetNM1",
                                    "LabelTotalChargesNM1",  "LabelTotalProduitsNM1", "LabelGestionSoldeNetNM1"};
  for (int i = 0; i < 6; ++i) {
    TotauxN[i] = CreerLabel(totauxN[i], PanelTotal);
    TotauxNM1[i] = CreerLabel(totauxNM1[i], PanelTotal);
    gt->addWidget(TotauxN[i], 0, 1 + 2 * i);
    gt->addWidget(TotauxNM1[i], 0, 2 + 2 * i);
  }
  v->addWidget(PanelTotal);
  v->addStretch(1);
  FTimer = new QTimer(this);
  FTimer->setInterval(500);
  connect(FTimer, &QTimer::timeout, this, &TFrameDetailBalanceCycle::TimerChargementTimer);
  FTimer->start();
}

void TFrameDetailBalanceCycle::Rafraichir() {
  if (FTableauBord) {
    FTableauBord->LancerRecuperation(ttbrBalanceCycle);
    FTableauBord->LancerRecuperation(ttbrAvancement);
  }
  PanelTotal->hide();
  ActivityIndicatorBalanceCycle->show();
  GestionAffichage(AfficherNM1);
}

// Does not store its argument: rows built by a later tick read AfficherNM1, so a caller switching
// the display must set that field too. The N amounts stay shown in both cases.
void TFrameDetailBalanceCycle::GestionAffichage(bool Afficher) {
  for (int i = 0; i < 6; ++i) {
    LegendesNM1[i]->setVisible(Afficher);
    LegendesN[i]->setVisible(Afficher);
    TotauxNM1[i]->setVisible(Afficher);
  }
  for (QWidget* l : Lignes)
    for (const char* c : kColonnes)
      if (auto* label = l->findChild<QLabel*>(QString("Label%1NM1").arg(c))) label->setVisible(Afficher);
}

void TFrameDetailBalanceCycle::TimerChargementTimer() {
  // The timer keeps running after a load; the hidden indicator is what makes later ticks return
  // here at once. isHidden tells whether the indicator itself was hidden, so a load still
  // completes while the whole view is not on screen.
  if (!FTableauBord || !FTableauBord->VariableDisponible(ttbrBalanceCycle) || ActivityIndicatorBalanceCycle->isHidden()) return;
  ScrollBoxBalance->hide();
  for (QWidget* l : Lignes) delete l;
  Lignes.clear();
  const TBalanceCycle b = FTableauBord->BalanceCycle();
  // A missing list counts as an empty one: no row is built and the totals are those of an empty
  // list. Rows and totals both come from this one copy, so they agree.
  const std::vector<TDetailBalanceCycle> liste = b.ListeDetailBalanceCycle ? *b.ListeDetailBalanceCycle : std::vector<TDetailBalanceCycle>{};
  const std::vector<TLigneBalanceCycle> lignes = LignesBalanceCycle(liste);
  for (size_t i = 0; i < lignes.size(); ++i) {
    auto* ligne = new QWidget(ScrollBoxBalance);
    ligne->setObjectName(QString("FrameLigneCycle%1").arg(i));
    if (i % 2 == 1) {
      ligne->setAutoFillBackground(true);
      QPalette p = ligne->palette();
      p.setColor(QPalette::Window, CouleurCanevasQt(TGestionCouleur::StringToColorVR("GRIS_LIGNE_VR")));
      ligne->setPalette(p);
    }
    auto* h = new QHBoxLayout(ligne);
    QLabel* cycle = CreerLabel("LabelCycle", ligne, lignes[i].Libelle);
    // The tooltip carries the cycle code, which eventFilter reads back on a click; the caption
    // itself shows only the wording.
    cycle->setToolTip(QString::fromStdString(lignes[i].Cycle));
    cycle->setCursor(Qt::PointingHandCursor);
    cycle->installEventFilter(this);
    h->addWidget(cycle, 1);
    for (int c = 0; c < 6; ++c) {
      h->addWidget(CreerLabel(QString("Label%1N").arg(kColonnes[c]).toStdString().c_str(), ligne, lignes[i].N[c]));
      QLabel* nm1 = CreerLabel(QString("Label%1NM1").arg(kColonnes[c]).toStdString().c_str(), ligne, lignes[i].NM1[c]);
      nm1->setVisible(AfficherNM1);
      h->addWidget(nm1);
    }
    ScrollBoxBalance->layout()->addWidget(ligne);
    Lignes.push_back(ligne);
  }
  const TLigneBalanceCycle t = TotalBalanceCycle(liste);
  for (int c = 0; c < 6; ++c) {
    TotauxN[c]->setText(QString::fromStdString(t.N[c]));
    TotauxNM1[c]->setText(QString::fromStdString(t.NM1[c]));
    TotauxNM1[c]->setVisible(AfficherNM1);
  }
  PanelTotal->show();
  ActivityIndicatorBalanceCycle->hide();
  ScrollBoxBalance->show();
}

void TFrameDetailBalanceCycle::EditionBalanceCycle(const std::string& Cycle) {
  TFormSelectEditionBalance f;
  f.FCycle = Cycle;
  f.AfficherFeuille();
}

// Recognises the captions by object name, so the rows may be deleted and rebuilt without any list
// to update here. The event then goes on to the base class and the label still receives it.
bool TFrameDetailBalanceCycle::eventFilter(QObject* Objet, QEvent* Event) {
  if (auto* l = qobject_cast<QLabel*>(Objet); l && l->objectName() == "LabelCycle") {
    // The cycle caption reads as a link: underlined while the mouse is over it.
    if (Event->type() == QEvent::Enter || Event->type() == QEvent::Leave) {
      QFont police = l->font();
      police.setUnderline(Event->type() == QEvent::Enter);
      l->setFont(police);
    } else if (Event->type() == QEvent::MouseButtonRelease)
      EditionBalanceCycle(l->toolTip().toStdString());
  }
  return QWidget::eventFilter(Objet, Event);
}

}  // namespace kel
