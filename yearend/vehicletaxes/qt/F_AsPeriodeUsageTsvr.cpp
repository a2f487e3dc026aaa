/*
 * Shows the usage periods of one vehicle as a grid of start and end dates, three year blocks by
 * three tariff columns, and saves them on closing. showEvent computes the blocks, places the
 * stored periods in the grid and keeps those that do not fit in FNonAffichees. done reads the grid
 * back, has LirePeriodes check it and saves the result with the kept periods. FChargee ties the
 * two together: without a complete load nothing is saved. Both exits end in Vider, which also
 * clears Immat, so the caller must set the vehicle again before each showing.
 */
#include "yearend/vehicletaxes/qt/F_AsPeriodeUsageTsvr.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/KELFormes.h"
#include "yearend/vehicletaxes/AssistantTVTS.h"

namespace kel {

namespace {

// These parts build the object names. "MaskEditDateFinTarifRailNP3" is block 1, line index 2,
// column 1, end date, and so Dates[1][2][3].
const char* const Colonnes[3] = {"Plein", "Rail", "Exo"};
const char* const SuffixesBloc[3] = {"", "NP", "NPP"};
const char* const VideGrille = "00/00/0000";

// The text of a date field as the checks read it: a field without any digit is empty.
std::string TexteChamp(const QLineEdit* E) {
  const QString t = E->text();
  for (QChar c : t)
    if (c.isDigit()) return t.toStdString();
  // Under the input mask a wiped field still gives its slashes, which count as empty here. The
  // filler "00/00/0000" does contain digits and is passed on as it stands.
  return std::string();
}

}  // namespace

TFormAsPeriodeUsageTsvr::TFormAsPeriodeUsageTsvr(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsPeriodeUsageTsvr");
  setWindowTitle(QString::fromUtf8("Périodes d'usages"));
  auto* principal = new QVBoxLayout(this);
  principal->setSpacing(2);
  auto* colonnes = new QHBoxLayout;
  principal->addLayout(colonnes);
  const char* titres[3] = {"Tarif plein", "Tarif rail-route", "Tarif nul exo/exempté"};
  // Addresses of the members, so that the loop below can assign the group boxes by column.
  QGroupBox** groupes[3] = {&GroupBoxTarifPlein, &GroupBoxTarifRail, &GroupBoxTarifExo};
  const char* panelsNP1[3] = {"PanelN1", "PanelN2", "PanelN3"};
  const char* panelsNP2[3] = {"PanelNP2", "PanelNP3", "PanelNP4"};
  for (int c = 0; c < 3; ++c) {
    QGroupBox* g = new QGroupBox(QString::fromUtf8(titres[c]), this);
    *groupes[c] = g;
    g->setObjectName(Format("GroupBoxTarif%s", Colonnes[c]).c_str());
    auto* lg = new QVBoxLayout(g);
    lg->setSpacing(0);
    lg->setContentsMargins(2, 2, 2, 2);
    for (int b = 0; b < 3; ++b) {
      QWidget* panel = new QWidget(g);
      // Block 0 keeps no panel pointer because it is never hidden; showEvent shows or hides the
      // other two by year.
      if (b == 1) {
        panel->setObjectName(panelsNP1[c]);
        PanelsNP1[c] = panel;
      } else if (b == 2) {
        panel->setObjectName(panelsNP2[c]);
        PanelsNP2[c] = panel;
      }
      auto* grille = new QGridLayout(panel);
      grille->setContentsMargins(0, 0, 0, 0);
      grille->setVerticalSpacing(0);
      QLabel* l = new QLabel(panel);
      // Labels are numbered across the columns, then down the blocks: block 1, column 2 gives
      // index 5 and the name "LabelDate6".
      l->setObjectName(Format("LabelDate%d", 3 * b + c + 1).c_str());
      LabelDate[3 * b + c] = l;
      grille->addWidget(l, 0, 0, 1, 2);
      for (int ligne = 0; ligne < LignesBlocUsage; ++ligne)
        for (int fin = 0; fin < 2; ++fin) {
          auto* e = new QLineEdit(panel);
          e->setObjectName(Format("MaskEditDate%sTarif%s%s%d", fin ? "Fin" : "Deb", Colonnes[c], SuffixesBloc[b], ligne + 1)
                               .c_str());
          e->setInputMask("00/00/0000;_");
          e->setText(VideGrille);
          // The field index pairs start and end by column: 2 * 1 + 1 = 3 is the end date of the
          // rail column. The grids exchanged with PlacerPeriodes and LirePeriodes use the same
          // order.
          Dates[b][ligne][2 * c + fin] = e;
          grille->addWidget(e, ligne + 1, fin);
        }
      lg->addWidget(panel);
    }
    colonnes->addWidget(g);
  }
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BitBtnFermer->setAutoDefault(false);
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  // mrCancel does not mean the entries are dropped: done saves whatever result it is given.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  resize(760, 650);
  ApresCreation();
}

int TFormAsPeriodeUsageTsvr::ShowModal() { return ExecuterModal(*this); }

void TFormAsPeriodeUsageTsvr::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Lowered before any read, so that an exception below leaves it false and done then writes
  // nothing.
  FChargee = false;
  try {
    FNonAffichees.clear();
    GroupBoxTarifExo->setVisible(FEstExo);
    GroupBoxTarifRail->setVisible(FEstRail);
    FBlocs = BlocsUsage(DebutExercice(), DebutExerciceNPlus(1));
    const TCalculeTVTS calcul = LireCalculeTVTS();
    // A zero start date means the computation does not cover that year, and its panels are hidden.
    const bool np1 = calcul.Deb[1] != 0, np2 = calcul.Deb[2] != 0;
    for (int c = 0; c < 3; ++c) {
      PanelsNP1[c]->setVisible(np1);
      PanelsNP2[c]->setVisible(np2);
    }
    // The layouts take the blocks shown first, or the window keeps the least height of the blocks it had.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    // The height follows the last block shown: 650 with N+2, 495 with N+1 only, 280 with N alone.
    resize(width(), np2 ? 650 : np1 ? 495 : 280);
    for (int b = 0; b < 3; ++b)
      for (int c = 0; c < 3; ++c)
        LabelDate[3 * b + c]->setText(QString::fromStdString(
            Format("Du %s  au   %s", DateToStr(FBlocs.Deb[b]).c_str(), DateToStr(FBlocs.Fin[b]).c_str())));
    // FBlocs must be set before this call, which sorts the periods into those blocks. NbLignes[b]
    // must not exceed LignesBlocUsage, the number of lines in Dates; lines beyond it keep the
    // filler text.
    const TGrilleUsage grille = PlacerPeriodes(ChargerPeriodesUsage(Immat), FBlocs);
    for (int b = 0; b < 3; ++b)
      for (int ligne = 0; ligne < grille.NbLignes[b]; ++ligne)
        for (int champ = 0; champ < 6; ++champ)
          Dates[b][ligne][champ]->setText(QString::fromStdString(TexteDateUsage(grille.Lignes[b][ligne][champ])));
    FNonAffichees = grille.NonAffichees;
    // Raised last, once both the grid and FNonAffichees are filled, since done saves from the two.
    FChargee = true;
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

void TFormAsPeriodeUsageTsvr::done(int Resultat) {
  if (!FChargee) {
    // Nothing was loaded: the stored periods stay as they are.
    Vider();
    TFicheBDD::done(Resultat);
    return;
  }
  try {
    TTextesUsage textes;
    for (int b = 0; b < 3; ++b)
      for (int ligne = 0; ligne < LignesBlocUsage; ++ligne)
        for (int champ = 0; champ < 6; ++champ) textes[b][ligne][champ] = TexteChamp(Dates[b][ligne][champ]);
    TContexteUsage ctx;
    ctx.Blocs = FBlocs;
    ctx.DateImmatLoc = DateImmatLoc;
    ctx.DateMiseCrc = DateMiseCrc;
    ctx.DateMiseCrcFrance = DateMiseCrcFrance;
    ctx.DateCesion = DateCesion;
    const TLectureUsage lecture = LirePeriodes(textes, ctx);
    if (lecture.Refus) {
      // textes is indexed like Dates, so the position in the refusal leads straight to the field
      // at fault. Returning without calling the base class keeps the window open.
      Dates[lecture.Refus->Bloc][lecture.Refus->Ligne][lecture.Refus->Champ]->setFocus();
      KelMessageDlg::Afficher(lecture.Refus->Message, mtWarning, mbOKSeul);
      return;
    }
    // The periods that found no place in the grid are passed along; left out, they would be lost
    // when the rows are rewritten.
    EnregistrerPeriodes(Immat, lecture.Liste, FNonAffichees);
  } catch (const EGestion& e) {
    // EGestion is caught ahead of std::exception so that it appears as a warning rather than an
    // error. Both handlers return before Vider, which keeps the typed dates on screen.
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
    return;
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    return;
  }
  Vider();
  TFicheBDD::done(Resultat);
}

void TFormAsPeriodeUsageTsvr::Vider() {
  for (auto& bloc : Dates)
    for (auto& ligne : bloc)
      for (QLineEdit* e : ligne) e->setText(VideGrille);
  FNonAffichees.clear();
  Immat.clear();
}

}  // namespace kel
