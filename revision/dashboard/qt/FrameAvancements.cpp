/*
 * Builds and drives the frame that shows how far the revision of a dossier has got, with one
 * folding section per subject. Rafraichir starts the gatherings in FTableauBord, then Charger
 * hides the old figures, shows the busy indicators, applies the saved layout and runs the
 * coherence controls on the spot. From then on one-second ticks fill the other sections: a block's
 * tick acts when its data is available and its indicator is still shown, and it ends by hiding
 * that indicator. The indicators are thus the shared state: showing one asks for a refill, and
 * FChargementEnCours is worked out from them. Fold clicks change a size, save it in the settings
 * where it must last, and finish in Redimensionner.
 */
#include "revision/dashboard/qt/FrameAvancements.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "revision/controls/ControleBalance.h"
#include "revision/dashboard/qt/F_EditionNoteCycle.h"
#include "revision/dashboard/qt/F_RecapPtSuspens.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/GrandLivreRevision.h"

namespace kel {

namespace {

// Height in pixels of a section's title band. It is also the height of a folded section, so that
// only the title and the fold button remain in sight.
constexpr int32_t kHauteurEntete = 30;

// The registry value of each folding section, by its fold image.
struct TReglageSection {
  const char* Image;
  const char* Valeur;
};
// Each Image must be the exact object name given to Section in the constructor, because Charger
// uses the result of findChild without testing it. The cycles section has no entry here: it folds
// by width, not height, and keeps its state under CycleCompte_Replier.
const TReglageSection kReglages[] = {{"VirtualImageGuideRev", "Hauteur_Guide_Rev"},  {"VirtualImageCoherence", "Hauteur_Ctrl_Coherence"},
                                     {"VirtualImageCptAtt", "Hauteur_Cpt_Attente"},  {"VirtualImagePtsSuspens", "Hauteur_Pts_Suspens"},
                                     {"VirtualImageInformations", "Hauteur_Information"}, {"VirtualImageEcriture", "Hauteur_Ecriture"},
                                     {"VirtualImageAcquisition", "Hauteur_Acquisition"}};

// Climbs from the fold button to its title band, then to the section panel. This relies on the
// nesting made by Section; one more widget between them would make callers resize the wrong one.
QWidget* SectionDe(QToolButton* Image) { return Image->parentWidget()->parentWidget(); }
// Reads back the size that the button carries in its hint, so the hint must stay a plain number:
// any other text gives 0.
int32_t HauteurPleine(const QToolButton* Image) { return Image->toolTip().toInt(); }

// An outside count: shown with its text, hidden when empty.
void Dehors(QLabel* Label, const std::string& T) {
  Texte(Label, T);
  Label->setVisible(!T.empty());
}

// A ring's section content into C, children of Panel, in this order: the label Aucun shown when there is nothing
// to count, the ring's chart (returned, at least 150 pixels square), then the count labels.
TWidgetGraphique* ContenuAnneau(QWidget* Panel, QVBoxLayout* C, QLabel*& Aucun, const char* NomAucun, const char* TexteAucun,
                                const char* NomChart, std::initializer_list<std::pair<QLabel**, const char*>> Comptes) {
  Aucun = CreerLabel(NomAucun, Panel, TexteAucun);
  auto* chart = new TWidgetGraphique(NomChart, Panel);
  chart->setMinimumSize(150, 150);
  C->addWidget(Aucun);
  C->addWidget(chart);
  // Each pair holds the address of a frame member and the object name of its label, so the loop
  // both fills the member and stacks the label under the chart. The order of the list is the order
  // on screen.
  for (const auto& [label, nom] : Comptes) {
    *label = CreerLabel(nom, Panel);
    C->addWidget(*label);
  }
  return chart;
}

// A progress ring drawn in its chart, what remains and what is done counted outside it.
void AfficherAnneau(TWidgetGraphique* Chart, const TAnneauAvancement& A, QLabel* Reste, QLabel* Fait) {
  // The ring is the chart's single series, so a new call replaces the previous drawing. The two
  // labels follow the rule of Dehors: an empty text hides its label.
  TGraphique g;
  g.Series = {A.Serie};
  Chart->SetGraphique(g);
  Dehors(Reste, A.LabelReste);
  Dehors(Fait, A.LabelFait);
}

}  // namespace

// Makes the shell shared by the sections: a title band with the fold button, the busy indicator,
// then an empty content area that takes the remaining height. The button, indicator and content
// layout come back through the reference parameters; the caller fills the layout and places the
// panel in the grid.
QWidget* TFrameAvancements::Section(const char* Nom, const char* Titre, const char* NomImage, const char* NomIndicateur,
                                    int32_t Hauteur, QToolButton*& Image, QLabel*& Indicateur, QVBoxLayout*& Contenu) {
  auto* panel = new QWidget(this);
  panel->setObjectName(Nom);
  panel->setFixedHeight(Hauteur);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(4, 0, 4, 4);
  auto* entete = new QWidget(panel);
  entete->setFixedHeight(kHauteurEntete);
  auto* h = new QHBoxLayout(entete);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(CreerLabel((std::string("LabelTitre") + Nom).c_str(), entete, Titre), 1);
  Image = new QToolButton(entete);
  Image->setObjectName(NomImage);
  Image->setToolTip(QString::number(Hauteur));  // the design hint: the section's full height
  Icone(Image, "Haut");
  // Capturing Image by value copies the pointer held at this moment, although the parameter is a
  // reference. The slot therefore keeps working after Section has returned.
  connect(Image, &QToolButton::clicked, this, [this, Image] { VirtualImageClick(Image); });
  h->addWidget(Image);
  v->addWidget(entete);
  Indicateur = CreerIndicateur(NomIndicateur, panel);
  v->addWidget(Indicateur);
  auto* contenu = new QWidget(panel);
  contenu->setObjectName((std::string("Contenu") + Nom).c_str());
  Contenu = new QVBoxLayout(contenu);
  Contenu->setContentsMargins(0, 0, 0, 0);
  v->addWidget(contenu, 1);
  return panel;
}

// Creates the widgets once, empty; the figures come later from Charger and the ticks. The widgets
// have the frame or one of its panels as parent, so Qt deletes them with it. The variable c is
// overwritten by each call to Section, so a section's content has to be added before the next
// section is made.
TFrameAvancements::TFrameAvancements(QWidget* Parent) : QWidget(Parent) {
  setObjectName("FrameAvancements");
  auto* grille = new QGridLayout(this);
  QVBoxLayout* c = nullptr;

  PanelCycleComptes = Section("PanelCycleComptes", "Révision / Supervision des cycles et comptes", "VirtualImageCyclesComptes",
                              "ActivityIndicatorCyclesComptes", 444, VirtualImageCyclesComptes, ActivityIndicatorCyclesComptes, c);
  // Undoes the fixed height set by Section, as this panel spans four grid rows and must be free to
  // stretch. Here 444 serves as a width: the hint read by HauteurPleine is the unfolded width of
  // this column.
  PanelCycleComptes->setMinimumHeight(0);
  PanelCycleComptes->setMaximumHeight(QWIDGETSIZE_MAX);
  PanelCycleComptes->setFixedWidth(444);
  // Tag 1 tells VirtualImageClick that this button folds sideways. The other fold buttons have no
  // such property, which reads as 0.
  VirtualImageCyclesComptes->setProperty("Tag", 1);
  Icone(VirtualImageCyclesComptes, "Commun\\Precedent");
  ScrollBoxRevCycle = new QWidget(PanelCycleComptes);
  ScrollBoxRevCycle->setObjectName("ScrollBoxRevCycle");
  // A layout built with a widget as parent installs itself on it, so no pointer is kept.
  // TimerCycleCompteTimer reaches it through layout() to add its rows.
  new QVBoxLayout(ScrollBoxRevCycle);
  c->addWidget(ScrollBoxRevCycle, 1);
  LabelCycVal = CreerLabel("LabelCycVal", PanelCycleComptes);
  LabelCycSurval = CreerLabel("LabelCycSurval", PanelCycleComptes);
  LabelTotalNbCpt = CreerLabel("LabelTotalNbCpt", PanelCycleComptes);
  for (QLabel* l : {LabelCycVal, LabelCycSurval, LabelTotalNbCpt}) c->addWidget(l);
  ContexteCycles = new TContexte(PanelCycleComptes);
  ContexteCycles->setObjectName("ContexteCycles");
  ContexteCycles->setToolTip("Comptes révisés et/ou supervisés");
  c->addWidget(ContexteCycles);
  grille->addWidget(PanelCycleComptes, 0, 0, 4, 1);

  PanelGuideRev = Section("PanelGuideRev", "Guide de révision", "VirtualImageGuideRev", "ActivityIndicatorQuestion", 417,
                          VirtualImageGuideRev, ActivityIndicatorQuestion, c);
  LabelAucuneQuestion = CreerLabel("LabelAucuneQuestion", PanelGuideRev, "Aucune question n'a été enregistrée");
  LabelChangeGuideRev = CreerLabel("LabelChangeGuideRev", PanelGuideRev, "- simplifié");
  ChartGuideRev = new TWidgetGraphique("ChartGuideRev", PanelGuideRev);
  ChartGuideRevSimpl = new TWidgetGraphique("ChartGuideRevSimpl", PanelGuideRev);
  LabelResteGuideRev = CreerLabel("LabelResteGuideRev", PanelGuideRev);
  LabelResteVisesGR = CreerLabel("LabelResteVisesGR", PanelGuideRev);
  LabelTotQuestion = CreerLabel("LabelTotQuestion", PanelGuideRev);
  LabelTotalGuideRev = CreerLabel("LabelTotalGuideRev", PanelGuideRev);
  LabelTotQuestionViseSimpl = CreerLabel("LabelTotQuestionViseSimpl", PanelGuideRev);
  LabelOui = CreerLabel("LabelOui", PanelGuideRev);
  LabelSansObjet = CreerLabel("LabelSansObjet", PanelGuideRev);
  LabelNon = CreerLabel("LabelNon", PanelGuideRev);
  LabelNonVisees = CreerLabel("LabelNonVisees", PanelGuideRev);
  // The element type is spelled out because the list mixes labels and charts, and a bare braced
  // list of different pointer types would not compile in this loop.
  for (QWidget* w : std::initializer_list<QWidget*>{LabelChangeGuideRev, LabelAucuneQuestion, ChartGuideRev, ChartGuideRevSimpl,
                                                    LabelResteGuideRev, LabelResteVisesGR, LabelTotQuestion, LabelTotalGuideRev,
                                                    LabelTotQuestionViseSimpl, LabelOui, LabelSansObjet, LabelNon, LabelNonVisees})
    c->addWidget(w);
  ChartGuideRev->setMinimumHeight(150);
  ChartGuideRevSimpl->setMinimumHeight(150);
  // A QLabel has no click signal, so the clickable labels send their mouse events through
  // eventFilter, which recognises them by their pointer.
  LabelChangeGuideRev->installEventFilter(this);
  grille->addWidget(PanelGuideRev, 0, 1);

  PanelCoherence = Section("PanelCoherence", "Contrôles de cohérence", "VirtualImageCoherence", "ActivityIndicatorCoherence", 271,
                           VirtualImageCoherence, ActivityIndicatorCoherence, c);
  ChartCtrlCoherence = ContenuAnneau(PanelCoherence, c, LabelAucunCoherence, "LabelAucunCoherence",
                                     "Aucun point de controle de cohérence trouvés", "ChartCtrlCoherence",
                                     {{&LabelTotalCoherence, "LabelTotalCoherence"}, {&LabelTotCoherence, "LabelTotCoherence"},
                                      {&LabelResteCoherence, "LabelResteCoherence"},
                                      {&LabelResteVisesCoherence, "LabelResteVisesCoherence"}});
  grille->addWidget(PanelCoherence, 0, 2);

  PanelEcritures = Section("PanelEcritures", "Ecritures", "VirtualImageEcriture", "ActivityIndicatorEcritures", 321,
                           VirtualImageEcriture, ActivityIndicatorEcritures, c);
  ChartEcriture = ContenuAnneau(PanelEcritures, c, LabelAucuneEcriture, "LabelAucuneEcriture",
                                "Aucune écriture présente dans le dossier", "ChartEcriture",
                                {{&LabelTotEcr, "LabelTotEcr"}, {&LabelEcrTotal, "LabelEcrTotal"},
                                 {&LabelResteEcr, "LabelResteEcr"}, {&LabeLResteEcrVal, "LabeLResteEcrVal"}});
  auto* bande = new QWidget(PanelEcritures);
  auto* hb = new QGridLayout(bande);
  for (int k = 0; k < 12; ++k) {
    LabelMois[k] = CreerLabel(("LabelMois" + std::to_string(k)).c_str(), bande);
    StaticTextMois[k] = CreerLabel(("StaticTextMois" + std::to_string(k)).c_str(), bande);
    // The month's colour is the Window colour of the label's palette, which a label paints only
    // with this flag on.
    StaticTextMois[k]->setAutoFillBackground(true);
    StaticTextMois[k]->setFixedSize(16, 8);
    hb->addWidget(LabelMois[k], 0, k);
    hb->addWidget(StaticTextMois[k], 1, k);
  }
  c->addWidget(bande);
  grille->addWidget(PanelEcritures, 1, 1);

  PanelAcquisitions = Section("PanelAcquisitions", "Acquisitions", "VirtualImageAcquisition", "ActivityIndicatorAcquisitions", 253,
                              VirtualImageAcquisition, ActivityIndicatorAcquisitions, c);
  ContexteAcquisitions = new TContexte(PanelAcquisitions);
  ContexteAcquisitions->setObjectName("ContexteAcquisitions");
  ContexteAcquisitions->setToolTip("Ecritures transférées depuis un relevé bancaire\r\nou importées");
  c->addWidget(ContexteAcquisitions);
  ChartAcquisitions = ContenuAnneau(PanelAcquisitions, c, LabelAucuneAcquisition, "LabelAucuneAcquisition",
                                    "Aucune écritures transférées depuis une relevé bancaire.", "ChartAcquisitions",
                                    {{&LabelTotAcq, "LabelTotAcq"}, {&LabelTotAcquisition, "LabelTotAcquisition"},
                                     {&LabelRestAcq, "LabelRestAcq"}, {&LabelRestAcqVal, "LabelRestAcqVal"}});
  grille->addWidget(PanelAcquisitions, 1, 2);

  PanelInformations = Section("PanelInformations", "Notes", "VirtualImageInformations", "ActivityIndicatorInfo", 253,
                              VirtualImageInformations, ActivityIndicatorInfo, c);
  // Lifts the fixed height given by Section so the grid may stretch the notes. Charger pins it
  // again, from the saved value or the full 253 pixels.
  PanelInformations->setMinimumHeight(0);
  PanelInformations->setMaximumHeight(QWIDGETSIZE_MAX);
  // The object names in this section start with LabelVal while the members do not, so a search by
  // object name must use the LabelVal form.
  LabelJournaux = CreerLabel("LabelValJournaux", PanelInformations);
  LabelComptes = CreerLabel("LabelValComptes", PanelInformations);
  LabelDocGed = CreerLabel("LabelValDocGed", PanelInformations);
  LabelLignes = CreerLabel("LabelValLignes", PanelInformations);
  LabelNoteCompte = CreerLabel("LabelValNoteCompte", PanelInformations);
  LabelNoteCalcul = CreerLabel("LabelValNoteCalcul", PanelInformations);
  LabelNoteSynthese = CreerLabel("LabelValNoteSynthese", PanelInformations);
  LabelNoteCycle = CreerLabel("LabelValNoteCycle", PanelInformations);
  LabelNoteCycle->setCursor(Qt::PointingHandCursor);
  LabelNoteCycle->installEventFilter(this);
  LabelNoteORI = CreerLabel("LabelValNoteORI", PanelInformations);
  PanelCatNoteCpt = new QWidget(PanelInformations);
  PanelCatNoteCpt->setObjectName("PanelCatNoteCpt");
  new QVBoxLayout(PanelCatNoteCpt);
  PanelCatNoteCal = new QWidget(PanelInformations);
  PanelCatNoteCal->setObjectName("PanelCatNoteCal");
  new QVBoxLayout(PanelCatNoteCal);
  // The account and calculation notes' counts, each with the fold image of its category list.
  const auto enteteNotes = [this](QLabel* Nombre, QToolButton*& Image, const char* NomImage) {
    auto* entete = new QWidget(PanelInformations);
    auto* h = new QHBoxLayout(entete);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(Nombre, 1);
    Image = new QToolButton(entete);
    Image->setObjectName(NomImage);
    Icone(Image, "Haut");
    // Image is a reference to a frame member; the local copy gives the connection and the slot a
    // plain pointer to this button, whatever is later assigned to the member.
    QToolButton* image = Image;
    connect(image, &QToolButton::clicked, this, [this, image] { VirtualImageNoteClick(image); });
    h->addWidget(image);
    return entete;
  };
  QWidget* enteteCpt = enteteNotes(LabelNoteCompte, VirtualImageNteCpt, "VirtualImageNteCpt");
  QWidget* enteteCal = enteteNotes(LabelNoteCalcul, VirtualImageNteCalc, "VirtualImageNteCalc");
  for (QWidget* w : std::initializer_list<QWidget*>{LabelJournaux, LabelComptes, LabelDocGed, LabelLignes, enteteCpt,
                                                    PanelCatNoteCpt, enteteCal, PanelCatNoteCal, LabelNoteSynthese,
                                                    LabelNoteCycle, LabelNoteORI})
    c->addWidget(w);
  grille->addWidget(PanelInformations, 2, 1);

  PanelPtsSuspens = Section("PanelPtsSuspens", "Points en suspens", "VirtualImagePtsSuspens", "ActivityIndicatorPtsSuspens", 191,
                            VirtualImagePtsSuspens, ActivityIndicatorPtsSuspens, c);
  LabelPtsSuspens = CreerLabel("LabelPtsSuspens", PanelPtsSuspens);
  LabelTextePtsSuspens = CreerLabel("LabelTextePtsSuspens", PanelPtsSuspens);
  LabelPtsSuspens->setCursor(Qt::PointingHandCursor);
  LabelPtsSuspens->installEventFilter(this);
  VirtualImageIconePtsSuspens = new QToolButton(PanelPtsSuspens);
  VirtualImageIconePtsSuspens->setObjectName("VirtualImageIconePtsSuspens");
  VirtualImageIconePtsSuspens->setCursor(Qt::PointingHandCursor);
  Icone(VirtualImageIconePtsSuspens, "Compta\\Points_suspens");
  // The icon and the count lead to the same handler. The icon stays in view while the count is
  // hidden during a load, so the handler has to check the count's text itself.
  connect(VirtualImageIconePtsSuspens, &QToolButton::clicked, this, [this] { LabelPtsSuspensClick(); });
  c->addWidget(VirtualImageIconePtsSuspens);
  c->addWidget(LabelPtsSuspens);
  c->addWidget(LabelTextePtsSuspens);
  grille->addWidget(PanelPtsSuspens, 2, 2);

  PanelCptAtt = Section("PanelCptAtt", "Comptes d'attente", "VirtualImageCptAtt", "ActivityIndicatorCptAtt", 110, VirtualImageCptAtt,
                        ActivityIndicatorCptAtt, c);
  LabelMontantCptAtt = CreerLabel("LabelMontantCptAtt", PanelCptAtt);
  LabelLignesCptAtt = CreerLabel("LabelLignesCptAtt", PanelCptAtt);
  LabelMontantCptAtt->installEventFilter(this);
  c->addWidget(LabelMontantCptAtt);
  c->addWidget(LabelLignesCptAtt);
  grille->addWidget(PanelCptAtt, 3, 2);

  // The blocks' ticks, once a second while the frame lives.
  const std::vector<void (TFrameAvancements::*)()> ticks{
      &TFrameAvancements::TimerCycleCompteTimer, &TFrameAvancements::TimerGuideRevTimer, &TFrameAvancements::TimerPtsSuspensTimer,
      &TFrameAvancements::TimerEcrituresTimer,   &TFrameAvancements::TimerAcquisitionTimer, &TFrameAvancements::TimerInfoTimer,
      &TFrameAvancements::TimerChargementEnCoursTimer};
  for (auto tick : ticks) {
    // The timers are children of the frame, so they stop with it and no tick can reach a destroyed
    // frame. The first tick comes one second after construction.
    auto* t = new QTimer(this);
    t->setInterval(1000);
    connect(t, &QTimer::timeout, this, tick);
    t->start();
    FTimers.push_back(t);
  }
}

// Turns a mouse release on a watched label into a click. The first four labels live as long as the
// frame, so their handlers run at once and the event then goes on to the label. Category counts
// are deleted and made again by RemplirCategories, so they are recognised by object name and
// handled later.
bool TFrameAvancements::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::MouseButtonRelease) {
    if (Objet == LabelChangeGuideRev) LabelChangeGuideRevClick();
    if (Objet == LabelMontantCptAtt) LabelMontantCptAttClick();
    if (Objet == LabelNoteCycle) LabelValNoteCycleClick();
    if (Objet == LabelPtsSuspens) LabelPtsSuspensClick();
    // A category count carries its code in its hint; the "Autres catégories" row has none. Opened once the
    // click is over: the rows may be rebuilt while the recap is shown.
    if (auto* l = qobject_cast<QLabel*>(Objet); l != nullptr && l->objectName() == "LabelNombre" && !l->toolTip().isEmpty()) {
      // The code is copied into the lambda now, because the label may be gone when the lambda
      // runs. With the frame as context object, the pending call is dropped if the frame is
      // destroyed first.
      QMetaObject::invokeMethod(this, [this, code = l->toolTip().toStdString()] { LabelCategorieClick(code); }, Qt::QueuedConnection);
      return true;
    }
  }
  return QWidget::eventFilter(Objet, Event);
}

// Does nothing without a gatherer or while a load is running, so quick repeated calls do not pile
// up. The gatherings are started before Charger, which shows the indicators that the ticks wait
// on.
void TFrameAvancements::Rafraichir() {
  if (FChargementEnCours || !FTableauBord) return;
  for (TTypeTableauBordRevision t : {ttbrInformation, ttbrQuestions, ttbrPointEnSuspens, ttbrEcritureValidee, ttbrAcquisition,
                                     ttbrCycleCompte})
    FTableauBord->LancerRecuperation(t);
  Charger();
}

// Puts the frame in its loading state. The flag is raised first and falls only in
// TimerChargementEnCoursTimer, once the indicators tested there are hidden. The coherence section
// and the print data are done before this method returns; the other sections wait for their ticks.
void TFrameAvancements::Charger() {
  FChargementEnCours = true;
  for (QWidget* w : std::initializer_list<QWidget*>{LabelAucuneAcquisition, LabelAucuneQuestion, LabelAucunCoherence, LabelMontantCptAtt,
                                                    LabelLignesCptAtt, LabelPtsSuspens, LabelTextePtsSuspens, ChartGuideRev,
                                                    ChartGuideRevSimpl, ChartCtrlCoherence, ChartEcriture, ChartAcquisitions,
                                                    LabelJournaux, LabelComptes, LabelDocGed, LabelLignes, LabelNoteCompte,
                                                    LabelNoteCalcul, LabelNoteSynthese, LabelNoteCycle, LabelNoteORI})
    w->hide();
  // Showing an indicator is what allows a tick to fill its section again. Without this the ticks
  // would return at once and the figures hidden above would stay hidden.
  for (QLabel* i : {ActivityIndicatorCyclesComptes, ActivityIndicatorQuestion, ActivityIndicatorCoherence, ActivityIndicatorEcritures,
                    ActivityIndicatorAcquisitions, ActivityIndicatorInfo, ActivityIndicatorPtsSuspens, ActivityIndicatorCptAtt})
    i->show();

  // The layout kept by the user.
  const bool simple = LireReglage(kCleFrameTableauBord, "GuideRevSimple", false);
  Texte(LabelChangeGuideRev, simple ? "+ Détaillé" : "- Simplifié");
  LabelChangeGuideRev->setProperty("Tag", simple ? 0 : 1);
  // The hint must be set before the loop below, which compares the saved height with it. In
  // simplified mode a saved 253 equals the full height and shows as open; with the hint left at
  // 417 the same section would pass for folded.
  VirtualImageGuideRev->setToolTip(QString::number(simple ? 253 : 417));
  for (const TReglageSection& r : kReglages) {
    auto* image = findChild<QToolButton*>(r.Image);
    const int32_t pleine = HauteurPleine(image);
    // With no saved value the section opens at its full height. For example, a saved 30 for the
    // 271-pixel coherence section gives a folded panel and the unfold icon, and a saved 0 is
    // raised to 30 so that the title band can still be clicked.
    const int32_t h = LireReglage(kCleFrameTableauBord, r.Valeur, pleine);
    SectionDe(image)->setFixedHeight(std::max(h, kHauteurEntete));
    Icone(image, h < pleine ? "Commun\\Bas" : "Haut");
  }
  // The icon's name is the fold state, so the test skips a column that is already folded. The
  // folded width is that of the button plus 8, which matches the two side margins of 4 set in
  // Section.
  if (LireReglage(kCleFrameTableauBord, "CycleCompte_Replier", false) && IconeDe(VirtualImageCyclesComptes) != "Commun\\Suivant") {
    PanelCycleComptes->setFixedWidth(VirtualImageCyclesComptes->width() + 8);
    Icone(VirtualImageCyclesComptes, "Commun\\Suivant");
  }

  // The coherence controls, run here; a run that fails shows nothing found.
  int32_t vises = 0, total = 0;
  try {
    TControleBalance controle(false);
    controle.LancementControle(DateRevision(), false);
    // The counts are read after the run, so an exception thrown by the run leaves both at 0 and
    // the branch for nothing found is taken.
    vises = controle.NombreVisa();
    total = controle.NombreTotalVisa();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TFrameAvancements.Charger", MessageException(e));
  }
  if (total == 0) {
    LabelAucunCoherence->show();
    ChartCtrlCoherence->hide();
    for (QLabel* l : {LabelTotalCoherence, LabelTotCoherence, LabelResteCoherence, LabelResteVisesCoherence}) l->hide();
  } else {
    Texte(LabelTotalCoherence, std::to_string(total));
    const TAnneauAvancement a = AnneauCoherence(vises, total, CouleurFondPanneau());
    AfficherAnneau(ChartCtrlCoherence, a, LabelResteCoherence, LabelResteVisesCoherence);
    Texte(LabelTotCoherence, std::to_string(PartEntiere(vises, total)) + "% visés");
    LabelTotalCoherence->show();
    LabelTotCoherence->show();
    ChartCtrlCoherence->show();
  }

  // The folds of the two category lists are not saved, so each load opens them again, and the
  // icons are reset to agree with the lists.
  for (QToolButton* image : {VirtualImageNteCpt, VirtualImageNteCalc}) Icone(image, "Haut");
  PanelCatNoteCpt->show();
  PanelCatNoteCal->show();

  // Page 1 of the print takes what the gatherer holds now.
  if (FTableauBord) {
    const TInformation i = FTableauBord->Information();
    FEdition.JournauxMvt = std::to_string(i.NombreJrnMouvemente) + "/" + std::to_string(i.NombreTotalJrn);
    FEdition.NbCptMvt = std::to_string(i.NombreCptMouvemente) + "/" + std::to_string(i.NombreTotalCpt);
    FEdition.NoteCompte = std::to_string(i.NombreNoteDeCompte);
    FEdition.NoteCalcul = std::to_string(i.NombreNoteDeCalcul);
    FEdition.NoteSynthese = std::to_string(i.NombreNoteDeSynthese);
    FEdition.NoteCycle = std::to_string(i.NombreNoteDeCycle);
    // The print leaves a zero blank instead of writing 0. Counts that do not pass through here,
    // such as the notes and the points in suspense, are written even when they are 0.
    auto texte = [](int32_t n) { return n == 0 ? std::string() : std::to_string(n); };
    FEdition.CtrlCoherence1 = texte(vises);
    // What remains to be endorsed, blank when nothing remains. With 3 endorsed out of 10 the two
    // fields hold 3 and 7; with 10 out of 10, or no control at all, the second is empty.
    FEdition.CtrlCoherence2 = vises >= total ? std::string() : std::to_string(total - vises);
    const TQuestions q = FTableauBord->Questions();
    FEdition.GuideRev1 = texte(q.NombreQuestion);
    FEdition.GuideRev2 = texte(q.NombreNonVise);
    const TEcritureValidee e = FTableauBord->EcritureValidee();
    FEdition.ResteEcr1 = texte(e.NombreEcritureValide);
    FEdition.ResteEcr2 = texte(e.NombreEcritureNonValide);
    const TAcquisition a = FTableauBord->Acquisition();
    FEdition.ResteAcqui1 = texte(a.NombreVerifiee);
    FEdition.ResteAcqui2 = texte(a.NombreNonVerifiee);
    FEdition.PtsSuspens = std::to_string(FTableauBord->PointEnSuspens().NombrePointEnSuspens);
    FEdition.CptAttente = CurrToStr(FTableauBord->InfoCompteAttente().SoldeCptAttMvt) + " €";
  }
  // The pictures show what each chart holds at this moment. The coherence ring has just been
  // handled above, while the others are drawn by the ticks, which do not touch FEdition.
  FEdition.BitMapCtrlCoherence = ChartCtrlCoherence->Image();
  FEdition.BitMapGuideRev = ChartGuideRevSimpl->Image();
  FEdition.BitMapEcriture = ChartEcriture->Image();
  FEdition.BitMapAcquisitions = ChartAcquisitions->Image();
  RemettreAEdition();
  ActivityIndicatorCoherence->hide();
}

void TFrameAvancements::RemettreAEdition() {
  // The receiver is optional: with no callback set, FEdition is filled but goes nowhere.
  if (RemettreEdition) RemettreEdition(FEdition);
}

// Rebuilds the cycle rows from scratch when new data has come. The test on the indicator makes
// this happen once per request; otherwise the rows would be deleted and made again every second.
void TFrameAvancements::TimerCycleCompteTimer() {
  if (!FTableauBord || !FTableauBord->VariableDisponible(ttbrCycleCompte) || ActivityIndicatorCyclesComptes->isHidden()) return;
  // Deleting a row also takes it out of its layout. The vector is emptied at once because it would
  // otherwise keep pointers to deleted widgets.
  for (QWidget* w : FramesCycleCompte) delete w;
  FramesCycleCompte.clear();
  const TCycleCompte c = FTableauBord->CycleCompte();
  const TColor fond = CouleurFondPanneau();
  int i = 0;
  if (c.DictCycles)
    for (const auto& [cycle, info] : *c.DictCycles) {  // "*" sorts first
      auto* ligne = new QWidget(ScrollBoxRevCycle);
      ligne->setObjectName(QString("FrameCycleCompte_%1").arg(i));
      // Without this flag the row would not paint the colour chosen below. The row for all cycles
      // has its own colour and the others alternate: for *, A, B and C, rows 1 and 3 are grey and
      // row 2 keeps the default.
      ligne->setAutoFillBackground(true);
      QPalette p = ligne->palette();
      if (cycle == '*')
        p.setColor(QPalette::Window, CouleurCanevasQt(CouleurLigneTous));
      else if (i % 2 == 1)
        p.setColor(QPalette::Window, CouleurCanevasQt(TGestionCouleur::StringToColorVR("GRIS_LIGNE_VR")));
      ligne->setPalette(p);
      auto* h = new QHBoxLayout(ligne);
      const TLigneCycleCompte l = LigneCycleCompte(cycle, info, fond);
      h->addWidget(CreerLabel("LabelCycle", ligne, l.Libelle), 1);
      auto* visa = CreerLabel("VirtualImageVisa", ligne);
      visa->hide();
      if (c.DictCyclesValSurv)
        if (auto v = c.DictCyclesValSurv->find(cycle); v != c.DictCyclesValSurv->end()) {
          // The higher endorsement wins when both are set. With neither, the text stays empty and
          // the label stays hidden, as it does for a cycle absent from the dictionary.
          if (v->second.CycleSurValide) Texte(visa, "Compta\\Survalide");
          else if (v->second.CycleValide) Texte(visa, "Compta\\Valide");
          visa->setVisible(!visa->text().isEmpty());
        }
      h->addWidget(visa);
      auto* aucun = CreerLabel("LabelAucunCompte", ligne, "Aucun compte rattaché à ce cycle");
      aucun->setVisible(l.AucunCompte);
      h->addWidget(aucun);
      h->addWidget(GraphiqueBarres("ChartCycleCompte", ligne, 200, 24, l.Barres, !l.AucunCompte));
      auto* dehors = CreerLabel("LabelAucunCptRev", ligne);
      Dehors(dehors, l.AucunCptRev);
      h->addWidget(dehors);
      ScrollBoxRevCycle->layout()->addWidget(ligne);
      FramesCycleCompte.push_back(ligne);
      ++i;
    }
  Texte(LabelCycVal, std::to_string(PartEntiere(c.NombreCompteRevise, c.NombreCompte)) + "% des comptes visés");
  Texte(LabelCycSurval, "dont " + std::to_string(PartEntiere(c.NombreCompteSupervise, c.NombreCompte)) + "% comptes supervisés");
  Texte(LabelTotalNbCpt, "sur un total de " + std::to_string(c.NombreCompte) + " comptes");
  ScrollBoxRevCycle->show();
  ActivityIndicatorCyclesComptes->hide();
}

// Draws both rings, detailed and simplified, and shows just one. LabelChangeGuideRevClick can then
// switch between them by visibility alone, and Charger can take the simplified picture for the
// print even in detailed mode.
void TFrameAvancements::TimerGuideRevTimer() {
  if (!FTableauBord || !FTableauBord->VariableDisponible(ttbrQuestions) || ActivityIndicatorQuestion->isHidden()) return;
  const TGuideAvancement g = GuideAvancement(FTableauBord->Questions(), CouleurFondPanneau());
  // Both charts are emptied first so that a guide without questions does not keep the ring of an
  // earlier load.
  ChartGuideRev->SetGraphique({});
  ChartGuideRevSimpl->SetGraphique({});
  LabelResteGuideRev->hide();
  const std::vector<QWidget*> legende{LabelOui, LabelSansObjet, LabelNon, LabelNonVisees, LabelTotQuestion};
  if (g.Aucune) {
    // The message appears only if the section is open: a folded section is 30 pixels high, below
    // the limit of 60, while the open heights of 253 and 417 are above it.
    LabelAucuneQuestion->setVisible(PanelGuideRev->height() > 2 * kHauteurEntete);
    for (QWidget* w : legende) w->hide();
    ChartGuideRev->hide();
    ChartGuideRevSimpl->hide();
    ActivityIndicatorQuestion->hide();
    return;
  }
  const bool simple = LireReglage(kCleFrameTableauBord, "GuideRevSimple", false);
  Texte(LabelChangeGuideRev, simple ? "+ détaillé" : "+ simplifié");
  LabelChangeGuideRev->setProperty("Tag", simple ? 0 : 1);
  TGraphique d, s;
  d.Series = {g.Detaille};
  s.Series = {g.Simplifie};
  ChartGuideRev->SetGraphique(d);
  ChartGuideRevSimpl->SetGraphique(s);
  Dehors(LabelOui, g.LegendeOui);
  Dehors(LabelSansObjet, g.LegendeSansObjet);
  Dehors(LabelNon, g.LegendeNon);
  Texte(LabelNonVisees, g.LegendeNonVisees);
  Texte(LabelTotQuestion, g.TotQuestion);
  Texte(LabelTotalGuideRev, g.TotalGuideRev);
  Texte(LabelTotQuestionViseSimpl, g.TotQuestionViseSimpl);
  Dehors(LabelResteGuideRev, g.ResteGuideRev);
  Dehors(LabelResteVisesGR, g.ResteVisesGR);
  ChartGuideRevSimpl->setVisible(simple);
  ChartGuideRev->setVisible(!simple);
  LabelNonVisees->setVisible(!simple);
  LabelTotQuestion->setVisible(!simple);
  // This must come after the calls to Dehors above, which show each legend that has a text. The
  // simplified view has no room for these three, so they are hidden again whatever they contain.
  if (simple)
    for (QLabel* l : {LabelOui, LabelSansObjet, LabelNon}) l->hide();
  ActivityIndicatorQuestion->hide();
}

// The number and its sentence are both built from the same count. The text put in LabelPtsSuspens
// is also what LabelPtsSuspensClick reads to decide whether there is anything to open.
void TFrameAvancements::TimerPtsSuspensTimer() {
  if (!FTableauBord || !FTableauBord->VariableDisponible(ttbrPointEnSuspens) || ActivityIndicatorPtsSuspens->isHidden()) return;
  const int32_t n = FTableauBord->PointEnSuspens().NombrePointEnSuspens;
  const TTexteColore t = NombrePointsEnSuspens(n);
  Texte(LabelPtsSuspens, t.Texte);
  Colorer(LabelPtsSuspens, t.Couleur);
  Texte(LabelTextePtsSuspens, TextePointsEnSuspens(n));
  LabelPtsSuspens->show();
  LabelTextePtsSuspens->show();
  ActivityIndicatorPtsSuspens->hide();
}

void TFrameAvancements::TimerEcrituresTimer() {
  if (!FTableauBord || !FTableauBord->VariableDisponible(ttbrEcritureValidee) || ActivityIndicatorEcritures->isHidden()) return;
  const TEcritureValidee e = FTableauBord->EcritureValidee();
  const int32_t total = e.NombreEcritureValide + e.NombreEcritureNonValide;
  // The twelve months are hidden first and shown again only if listed, so a month from an earlier
  // load cannot linger when the list is shorter, missing or not used.
  for (int k = 0; k < 12; ++k) {
    LabelMois[k]->hide();
    StaticTextMois[k]->hide();
  }
  // The case of no entry is settled here, so the ring and the percentage are computed only with a
  // total above 0.
  if (total == 0) {
    LabelAucuneEcriture->show();
    ChartEcriture->hide();
  } else {
    LabelAucuneEcriture->hide();
    Texte(LabelTotEcr, std::to_string(total));
    const TAnneauAvancement a = AnneauEcritures(e.NombreEcritureValide, e.NombreEcritureNonValide, CouleurFondPanneau());
    AfficherAnneau(ChartEcriture, a, LabelResteEcr, LabeLResteEcrVal);
    if (e.ListeMoisEcritureValidee) {
      const std::vector<TMoisEcriture> mois = BandeMois(*e.ListeMoisEcritureValidee);
      // The list fills the labels by position, so BandeMois must return at most 12 entries, the
      // number of label pairs made by the constructor. Letter and coloured mark share one hint.
      for (size_t k = 0; k < mois.size(); ++k) {
        Texte(LabelMois[k], mois[k].Lettre);
        LabelMois[k]->setToolTip(QString::fromStdString(mois[k].Conseil));
        StaticTextMois[k]->setToolTip(QString::fromStdString(mois[k].Conseil));
        QPalette p = StaticTextMois[k]->palette();
        // A month that is not blue takes the panel's own background colour, so its mark blends in
        // while its letter stays readable.
        p.setColor(QPalette::Window, CouleurCanevasQt(mois[k].Bleu ? CouleurFait : CouleurFondPanneau()));
        StaticTextMois[k]->setPalette(p);
        LabelMois[k]->show();
        StaticTextMois[k]->show();
      }
    }
    Texte(LabelEcrTotal, std::to_string(PartEntiere(e.NombreEcritureValide, total)) + "% validées");
    ChartEcriture->show();
  }
  ActivityIndicatorEcritures->hide();
}

// Same pattern as the entries: the total is the sum of verified and unverified, and a total of 0
// swaps the ring for the message. The indicator is hidden in both cases, since an empty result is
// still a finished load.
void TFrameAvancements::TimerAcquisitionTimer() {
  if (!FTableauBord || !FTableauBord->VariableDisponible(ttbrAcquisition) || ActivityIndicatorAcquisitions->isHidden()) return;
  const TAcquisition a = FTableauBord->Acquisition();
  const int32_t total = a.NombreVerifiee + a.NombreNonVerifiee;
  if (total == 0) {
    LabelAucuneAcquisition->show();
    ChartAcquisitions->hide();
    LabelTotAcquisition->hide();
  } else {
    LabelAucuneAcquisition->hide();
    const TAnneauAvancement r = AnneauAcquisitions(a.NombreVerifiee, a.NombreNonVerifiee, CouleurFondPanneau());
    AfficherAnneau(ChartAcquisitions, r, LabelRestAcq, LabelRestAcqVal);
    Texte(LabelTotAcq, std::to_string(total));
    Texte(LabelTotAcquisition, std::to_string(PartEntiere(a.NombreVerifiee, total)) + "% vérifiées");
    ChartAcquisitions->show();
    LabelTotAcquisition->show();
  }
  ActivityIndicatorAcquisitions->hide();
}

void TFrameAvancements::RemplirCategories(QWidget* Liste, const std::vector<TCategorieNote>& Categories) {
  // Only direct child widgets are deleted, and each takes its own labels with it. The list's
  // layout is not a widget, so it survives and receives the new rows below.
  for (QWidget* w : Liste->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
  const std::vector<TLigneCategorie> lignes = LignesCategories(Categories, 9);
  for (size_t i = 0; i < lignes.size(); ++i) {
    auto* ligne = new QWidget(Liste);
    ligne->setObjectName(QString("LigneCategorie%1").arg(i));
    ligne->setAutoFillBackground(i % 2 == 0);
    if (i % 2 == 0) {
      QPalette p = ligne->palette();
      p.setColor(QPalette::Window, CouleurCanevasQt(TGestionCouleur::StringToColorVR("GRIS_LIGNE_VR")));
      ligne->setPalette(p);
    }
    auto* h = new QHBoxLayout(ligne);
    h->setContentsMargins(30, 0, 0, 0);
    h->addWidget(CreerLabel("LabelCategorie", ligne, lignes[i].Libelle), 1);
    QLabel* nombre = CreerLabel("LabelNombre", ligne, std::to_string(lignes[i].Nombre));
    // The hint is where eventFilter finds the category to open. A row without a code gets neither
    // the hand cursor nor the filter, so clicking it does nothing.
    nombre->setToolTip(QString::fromStdString(lignes[i].Code));
    nombre->setAlignment(Qt::AlignRight);
    if (!lignes[i].Code.empty()) {
      nombre->setCursor(Qt::PointingHandCursor);
      nombre->installEventFilter(this);
    }
    h->addWidget(nombre);
    Liste->layout()->addWidget(ligne);
  }
}

// Fills two sections from one gathering: the notes, then the waiting accounts, whose figures
// arrive with the same data. Both indicators are hidden here, so showing the notes' indicator
// again refreshes both.
void TFrameAvancements::TimerInfoTimer() {
  if (!FTableauBord || !FTableauBord->VariableDisponible(ttbrInformation) || ActivityIndicatorInfo->isHidden()) return;
  const TInformation i = FTableauBord->Information();
  auto s = [](int32_t n) { return std::to_string(n); };
  Texte(LabelJournaux, "Journaux mouvementés " + s(i.NombreJrnMouvemente) + "/" + s(i.NombreTotalJrn));
  Texte(LabelComptes, "Nombre de comptes mouvementés " + s(i.NombreCptMouvemente) + "/" + s(i.NombreTotalCpt));
  Texte(LabelDocGed, "Nombre de Doc. GED permanents " + s(i.NombreDocGedPerma) + "/" + s(i.NombreDocGed));
  Texte(LabelLignes, "Nombre de lignes d'écriture " + s(i.NombreLigneSaisie));
  Texte(LabelNoteCompte, "Note(s) de comptes " + s(i.NombreNoteDeCompte));
  Texte(LabelNoteCalcul, "Note(s) de calcul " + s(i.NombreNoteDeCalcul));
  Texte(LabelNoteSynthese, "Note(s) de synthèse " + s(i.NombreNoteDeSynthese));
  Texte(LabelNoteCycle, "Note(s) de cycle " + s(i.NombreNoteDeCycle));
  Texte(LabelNoteORI, "Justifications du solde (à la demande) " + s(i.NombreNoteORI));
  // A missing list is passed on as an empty one, so the old rows are still removed.
  RemplirCategories(PanelCatNoteCpt, i.ListeNoteCompte ? *i.ListeNoteCompte : std::vector<TCategorieNote>{});
  RemplirCategories(PanelCatNoteCal, i.ListeNoteCalcul ? *i.ListeNoteCalcul : std::vector<TCategorieNote>{});
  for (QLabel* l : {LabelJournaux, LabelComptes, LabelDocGed, LabelLignes, LabelNoteCompte, LabelNoteCalcul, LabelNoteSynthese,
                    LabelNoteCycle, LabelNoteORI})
    l->show();
  ActivityIndicatorInfo->hide();

  const TCompteAttenteAvancement c = CompteAttenteAvancement(FTableauBord->InfoCompteAttente());
  Texte(LabelMontantCptAtt, c.Montant.Texte);
  Colorer(LabelMontantCptAtt, c.Montant.Couleur);
  Texte(LabelLignesCptAtt, c.Lignes);
  LabelMontantCptAtt->setCursor(c.Cliquable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  LabelMontantCptAtt->show();
  LabelLignesCptAtt->show();
  ActivityIndicatorCptAtt->hide();
}

// Recomputes the flag from nothing on every tick: one indicator not hidden is enough to keep the
// load open. isHidden looks at the indicator's own state, so a frame that is not on screen still
// counts as loading, which isVisible would miss. The waiting accounts' indicator is left out
// because it is hidden in the same tick as the notes' one.
void TFrameAvancements::TimerChargementEnCoursTimer() {
  FChargementEnCours = false;
  for (QLabel* i : {ActivityIndicatorCyclesComptes, ActivityIndicatorQuestion, ActivityIndicatorPtsSuspens, ActivityIndicatorInfo,
                    ActivityIndicatorAcquisitions, ActivityIndicatorEcritures, ActivityIndicatorCoherence})
    FChargementEnCours = FChargementEnCours || !i->isHidden();
}

// Switches the guide between detailed and simplified. Tag holds the present mode, 1 for detailed,
// so a click at 1 goes to simplified. The choice is saved because both Charger and
// TimerGuideRevTimer read it back from the settings.
void TFrameAvancements::LabelChangeGuideRevClick() {
  const bool versSimple = LabelChangeGuideRev->property("Tag").toInt() == 1;
  // The rings and legends are switched only if the guide is loaded and has questions. During a
  // load just the mode is recorded, and the tick applies it when the data arrives.
  const bool questions = !LabelAucuneQuestion->isVisible() && ActivityIndicatorQuestion->isHidden();
  Texte(LabelChangeGuideRev, versSimple ? "+ Détaillé" : "- Simplifié");
  LabelChangeGuideRev->setProperty("Tag", versSimple ? 0 : 1);
  if (questions) {
    ChartGuideRevSimpl->setVisible(versSimple);
    ChartGuideRev->setVisible(!versSimple);
    LabelNonVisees->setVisible(!versSimple);
    LabelTotQuestion->setVisible(!versSimple);
  }
  const int32_t h = versSimple ? 253 : 417;
  // The full height depends on the mode, so the hint changes with it; otherwise the next unfold
  // would go back to the height of the other mode.
  VirtualImageGuideRev->setToolTip(QString::number(h));
  PanelGuideRev->setFixedHeight(h);
  EcrireReglage(kCleFrameTableauBord, "GuideRevSimple", versSimple);
  EcrireReglage(kCleFrameTableauBord, "Hauteur_Guide_Rev", h);
  Redimensionner();
}

// Folds or unfolds a section according to the icon now on its button, since no other field keeps
// that state. The height is saved rather than a flag, and Charger finds out whether the section
// was folded by comparing it with the full height.
void TFrameAvancements::VirtualImageClick(QToolButton* Image) {
  if (Image->property("Tag").toInt() == 1) {
    // The cycles column works the other way round from the rest: it changes width, is open under
    // any icon but Commun\Suivant, and saves a yes or no instead of a size.
    const bool plier = IconeDe(Image) != "Commun\\Suivant";
    PanelCycleComptes->setFixedWidth(plier ? Image->width() + 8 : HauteurPleine(Image) + 8);
    ScrollBoxRevCycle->setVisible(!plier);
    Icone(Image, plier ? "Commun\\Suivant" : "Commun\\Precedent");
    EcrireReglage(kCleFrameTableauBord, "CycleCompte_Replier", plier);
    Redimensionner();
    return;
  }
  QWidget* section = SectionDe(Image);
  const bool plier = IconeDe(Image) == "Haut";
  const int32_t h = plier ? kHauteurEntete : HauteurPleine(Image);
  section->setFixedHeight(h);
  Icone(Image, plier ? "Commun\\Bas" : "Haut");
  for (const TReglageSection& r : kReglages)
    if (Image->objectName() == r.Image) EcrireReglage(kCleFrameTableauBord, r.Valeur, h);
  Redimensionner();
}

void TFrameAvancements::VirtualImageNoteClick(QToolButton* Image) {
  // Only the two note buttons are connected here, so a button that is not the accounts one must be
  // the calculation one.
  QWidget* liste = Image == VirtualImageNteCpt ? PanelCatNoteCpt : PanelCatNoteCal;
  const bool plier = IconeDe(Image) == "Haut";
  liste->setVisible(!plier);
  Icone(Image, plier ? "Commun\\Bas" : "Haut");
  Redimensionner();
}

void TFrameAvancements::LabelMontantCptAttClick() {
  if (!FTableauBord) return;
  AfficherCompteGrandLivreTableauBord(FTableauBord->InfoCompteAttente().PremierCptAtt);
}

void TFrameAvancements::LabelValNoteCycleClick() {
  // Opened straight from eventFilter, without the queued call used for categories: LabelNoteCycle
  // is made once in the constructor, and no reload deletes it.
  TFormChoixNoteCycle choix(this);
  ExecuterModal(choix);
}

// Opens the recap on one category, then asks for fresh data because the notes may have changed
// meanwhile. The recap opens even without a gatherer; only the refresh needs one.
void TFrameAvancements::LabelCategorieClick(const std::string& Code) {
  TFormRecapPtSuspens& recap = FormRecapPtSuspens();
  // The recap form is shared with LabelPtsSuspensClick and may already be open for another
  // purpose, so it is closed before its settings change and it is shown again.
  if (recap.isVisible()) recap.close();
  recap.OuverturePtSuspens = false;
  recap.Categorie = Code;
  recap.AfficherFeuille(true);
  if (!FTableauBord) return;
  FTableauBord->LancerRecuperation(ttbrInformation);
  FTableauBord->LancerRecuperation(ttbrPointEnSuspens);
  // Lets TimerInfoTimer rebuild the counts and the category rows. Until it has done so,
  // TimerChargementEnCoursTimer reports a load in progress and Rafraichir is refused.
  ActivityIndicatorInfo->show();
}

void TFrameAvancements::LabelPtsSuspensClick() {
  // The test is made on the displayed text: it is empty before the first result, and 0 means there
  // is nothing to list.
  if (LabelPtsSuspens->text() == "0" || LabelPtsSuspens->text().isEmpty()) return;
  TFormRecapPtSuspens& recap = FormRecapPtSuspens();
  recap.OuverturePtSuspens = true;
  // Clears the filters left by an earlier use of the shared form, such as the category set by
  // LabelCategorieClick, so that the list starts with all points.
  recap.Cycle.clear();
  recap.Categorie.clear();
  for (QLineEdit* e : {recap.EditCycle, recap.EditCompte, recap.EditCategorie, recap.EditCollab}) e->clear();
  // An open recap is only brought to the front, where LabelCategorieClick closes it and opens it
  // again.
  if (recap.isVisible()) {
    recap.raise();
    recap.activateWindow();
  } else {
    recap.AfficherFeuille(true);
  }
  if (!FTableauBord) return;
  FTableauBord->LancerRecuperation(ttbrPointEnSuspens);
  ActivityIndicatorPtsSuspens->show();
}

// Sets the frame's minimum height so that its lowest panel fits, with 10 pixels to spare. With a
// cycles panel 470 high and other bottoms at 271, 620 and 530, the minimum is 630.
void TFrameAvancements::Redimensionner(int32_t HauteurScrollBox) {
  // A positive argument also sizes the cycles panel, never below its title band: 500 gives 470,
  // and 40 gives 30 rather than 10. Zero or less leaves the panel as it is.
  if (HauteurScrollBox > 0) PanelCycleComptes->setFixedHeight(std::max(kHauteurEntete, HauteurScrollBox - 30));
  int32_t bas = PanelCycleComptes->height();
  for (QWidget* w : {PanelCoherence, PanelInformations, PanelAcquisitions}) bas = std::max(bas, w->geometry().bottom());
  setMinimumHeight(bas + 10);
}

}  // namespace kel
