// The follow-up of one filing (see F_SuiviGenerationEDI.h).
#include "edi/qt/F_SuiviGenerationEDI.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

#include "data/KELDALOutils.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "edi/qt/F_EditionsSuiviEDI.h"

namespace kel {

namespace {

// Shows the filings of FDataSetGEN one at a time in a modal window, with their details, acceptance
// level and two report texts. The constructor builds the widgets and leaves the values blank;
// AfficherFeuille hides what does not apply to FTypeEDI, moves to the requested filing and runs
// the window. Navigation goes through Positionner, which sets FIndex and refills the fields, and
// the attestation, view and preview buttons then act on the filing at FIndex. FDataSetGEN and
// FTypeEDI must therefore be set before AfficherFeuille, and the list must stay valid while the
// window is open.
QLabel* Valeur(QWidget* Parent, const char* Nom) {
  auto* l = new QLabel(Parent);
  l->setObjectName(Nom);
  return l;
}

QPushButton* BoutonSuivi(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(Texte, Parent);
  b->setObjectName(Nom);
  return b;
}

// Whole strings are compared because "£" and "§" take two bytes each in UTF-8, so a test on a
// single char would miss them. An empty or lower-case letter gives false.
bool SelectionPaie(const std::string& Lettre) {
  return Lettre == "B" || Lettre == "D" || Lettre == "M" || Lettre == "U" || Lettre == "£" || Lettre == "§";
}

}  // namespace

// Held as a replaceable callable shared by all instances: assigning another function changes what
// VisualiserClick starts, without touching the window.
std::function<void(const std::vector<std::string>&)> TFormSuiviGenerationEDI::LancerProgramme =
    [](const std::vector<std::string>& Arguments) { KELExecuter::ExecWin(Arguments, true, true); };

TFormSuiviGenerationEDI::TFormSuiviGenerationEDI(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSuiviGenerationEDI");
  setWindowTitle("Suivi de la génération");
  auto* fichier = new QGroupBox(" Information sur le fichier ", this);
  auto* complements = new QGroupBox(" Informations complémentaires ", this);
  auto* rapport = new QGroupBox(" Information sur le compte-rendu ", this);
  LabelNum = Valeur(fichier, "LabelNum");
  LabelDate = Valeur(fichier, "LabelDate");
  LabelHeure = Valeur(fichier, "LabelHeure");
  LabelCollaborateur = Valeur(fichier, "LabelCollaborateur");
  LabelDestinataire = Valeur(fichier, "LabelDestinataire");
  auto* gf = new QGridLayout(fichier);
  const std::pair<const char*, QLabel*> champs[] = {{"N° origine de la déclaration :", LabelNum},
                                                    {"Date de la génération :", LabelDate},
                                                    {"Heure de la génération :", LabelHeure},
                                                    {"Code Collaborateur :", LabelCollaborateur},
                                                    {"Destinataire :", LabelDestinataire}};
  int ligne = 0;
  for (const auto& [titre, valeur] : champs) {
    gf->addWidget(new QLabel(titre, fichier), ligne, 0);
    // The row advances only here, after the title has used it, so a title and its value share one
    // row.
    gf->addWidget(valeur, ligne++, 1);
  }
  LabelTypeDecl = Valeur(complements, "LabelTypeDecl");
  LabelTypeEnvoi = Valeur(complements, "LabelTypeEnvoi");
  CheckBoxPremierEnvoi = new QCheckBox("La déclaration est le premier envoi", complements);
  CheckBoxPremierEnvoi->setObjectName("CheckBoxPremierEnvoi");
  // Ignoring the mouse and refusing the focus make the box display-only without the greyed look of
  // a disabled one; setChecked in Positionner still works.
  CheckBoxPremierEnvoi->setAttribute(Qt::WA_TransparentForMouseEvents);
  CheckBoxPremierEnvoi->setFocusPolicy(Qt::NoFocus);
  auto* gc = new QGridLayout(complements);
  gc->addWidget(new QLabel("Type de déclaration :", complements), 0, 0);
  gc->addWidget(LabelTypeDecl, 0, 1);
  gc->addWidget(new QLabel("Type Envoi :", complements), 1, 0);
  gc->addWidget(LabelTypeEnvoi, 1, 1);
  gc->addWidget(CheckBoxPremierEnvoi, 2, 0, 1, 2);

  LabelTitreReception = new QLabel("Date de réception du compte-rendu :", rapport);
  LabelDateReception = Valeur(rapport, "LabelDateReception");
  LabelA = new QLabel("à", rapport);
  LabelHeureReception = Valeur(rapport, "LabelHeureReception");
  LabelNiveau = Valeur(rapport, "LabelNiveau");
  // A QLabel does not paint its own background by default; without this the level colour set in
  // Positionner would not show.
  LabelNiveau->setAutoFillBackground(true);
  LabelAttestation = new QLabel("Attestation OG du dossier :", rapport);
  LabelStatutAttestation = Valeur(rapport, "LabelStatutAttestation");
  BtnVisuAttestation = BoutonSuivi(rapport, "BtnVisuAttestation", "Visu. att. OG...");
  connect(BtnVisuAttestation, &QPushButton::clicked, this, [this] {
    // The button can only act on a current filing; with no list or an empty one, indexing by
    // FIndex would read out of bounds.
    if (!FDataSetGEN || FDataSetGEN->empty()) return;
    TFormEditionAttestationOG edition(this);
    // The edition takes a list of codes as text; here it receives just the code of the filing on
    // display.
    edition.FListeAttestation = {std::to_string((*FDataSetGEN)[FIndex].GET_CODE)};
    edition.AfficherFeuille();
  });
  auto* gr = new QGridLayout(rapport);
  gr->addWidget(LabelTitreReception, 0, 0);
  gr->addWidget(LabelDateReception, 0, 1);
  gr->addWidget(LabelA, 0, 2);
  gr->addWidget(LabelHeureReception, 0, 3);
  gr->addWidget(new QLabel("Niveau acceptation de la déclaration :", rapport), 1, 0);
  gr->addWidget(LabelNiveau, 1, 1, 1, 3);
  gr->addWidget(LabelAttestation, 2, 0);
  gr->addWidget(LabelStatutAttestation, 2, 1, 1, 2);
  gr->addWidget(BtnVisuAttestation, 2, 3);

  BtnPremier = BoutonSuivi(this, "BtnPremier", "|<");
  BtnPrecedent = BoutonSuivi(this, "BtnPrecedent", "<");
  BtnSuivant = BoutonSuivi(this, "BtnSuivant", ">");
  BtnDernier = BoutonSuivi(this, "BtnDernier", ">|");
  // The size is read at each click, not when the window is built, since FDataSetGEN is still unset
  // at that point.
  auto taille = [this] { return FDataSetGEN ? FDataSetGEN->size() : 0; };
  connect(BtnPremier, &QPushButton::clicked, this, [this] { Positionner(0); });
  connect(BtnPrecedent, &QPushButton::clicked, this, [this] { Positionner(FIndex > 0 ? FIndex - 1 : 0); });
  // On the last of 3 filings, min(3, 2) stays at 2. With an empty list taille() - 1 wraps to the
  // largest size_t, which is harmless because Positionner returns before using it.
  connect(BtnSuivant, &QPushButton::clicked, this, [this, taille] { Positionner(std::min(FIndex + 1, taille() - 1)); });
  connect(BtnDernier, &QPushButton::clicked, this, [this, taille] { Positionner(taille() - 1); });

  MemoPartenaire = new QPlainTextEdit(this);
  MemoPartenaire->setObjectName("MemoPartenaire");
  MemoDestinataire = new QPlainTextEdit(this);
  MemoDestinataire->setObjectName("MemoDestinataire");
  auto* separateur = new QSplitter(Qt::Vertical, this);
  for (auto [titre, memo] : {std::pair{"Compte-rendu du partenaire EDI :", MemoPartenaire},
                             std::pair{"Compte-rendu du destinataire final :", MemoDestinataire}}) {
    memo->setReadOnly(true);
    // Each splitter pane is a page holding a title and its memo; adding the memo to the page's
    // layout moves it from the window to that page.
    auto* page = new QWidget(separateur);
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(titre, page));
    v->addWidget(memo);
    separateur->addWidget(page);
  }

  BtnVisualiser = BoutonSuivi(this, "BtnVisualiser", "Visualiser...");
  connect(BtnVisualiser, &QPushButton::clicked, this, [this] { VisualiserClick(); });
  BtnApercu = BoutonSuivi(this, "BtnApercu", "Aperçu");
  connect(BtnApercu, &QPushButton::clicked, this, [this] { ApercuClick(); });
  BtnFermer = BoutonSuivi(this, "BtnFermer", "&Fermer");
  connect(BtnFermer, &QPushButton::clicked, this, [this] { reject(); });

  auto* navigateur = new QHBoxLayout;
  for (QPushButton* b : {BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier}) navigateur->addWidget(b);
  navigateur->addStretch();
  navigateur->addWidget(BtnVisualiser);
  navigateur->addWidget(BtnApercu);
  navigateur->addWidget(BtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(fichier);
  principal->addWidget(complements);
  principal->addWidget(rapport);
  // The stretch of 1 gives the extra height to the two report texts when the window grows.
  principal->addWidget(separateur, 1);
  principal->addLayout(navigateur);
  resize(640, 640);
  CollecterControles();
  ApresCreation();
}

TFormSuiviGenerationEDI::~TFormSuiviGenerationEDI() = default;

// The visibility and the contents are settled before ExecuterModal, which runs the window. With an
// empty list the window still opens, but Positionner fills nothing.
void TFormSuiviGenerationEDI::AfficherFeuille(size_t Index) {
  MemoDestinataire->clear();
  const bool paie = SelectionPaie(FTypeEDI);
  CheckBoxPremierEnvoi->setVisible(!paie);
  BtnVisualiser->setVisible(!paie);
  Positionner(Index);
  ExecuterModal(*this);
}

// Refills the fields from one filing, so that nothing of the previous one remains on screen. With
// a null or empty list it returns at once, leaving FIndex and the fields as they were.
void TFormSuiviGenerationEDI::Positionner(size_t Index) {
  if (!FDataSetGEN || FDataSetGEN->empty()) return;
  // An index past the end falls back to the last filing: with 3 filings, 7 becomes 2. The empty
  // case is excluded above, so size() - 1 cannot wrap.
  FIndex = std::min(Index, FDataSetGEN->size() - 1);
  const TEnvoiEDI& e = (*FDataSetGEN)[FIndex];
  setWindowTitle(QString::fromStdString("Suivi de la génération EDI" + SuffixeSuiviEnvoiEDI(FTypeEDI) + " du dossier " +
                                        e.DOS_CODE));
  auto q = [](const std::string& s) { return QString::fromStdString(s); };
  LabelNum->setText(q(e.GET_NUM));
  // A zero date stands for no date and gives a blank label rather than a formatted day zero.
  LabelDate->setText(e.GET_DATE != 0 ? q(DateToStr(e.GET_DATE)) : QString());
  LabelHeure->setText(q(e.GET_HEURE_FORMATE));
  LabelCollaborateur->setText(q(e.GET_COL_CODE));
  LabelDestinataire->setText(q(e.GET_DEST));
  LabelTypeDecl->setText(q(e.GET_TYPE_DECL_NOM));
  LabelTypeEnvoi->setText(q(e.GET_TYPE_ENVOI_NOM));
  CheckBoxPremierEnvoi->setChecked(e.GET_PREM_ENVOI);
  MemoPartenaire->setPlainText(q(TexteRapportEnvoiEDI(e, true)));
  MemoDestinataire->setPlainText(q(TexteRapportEnvoiEDI(e, false)));
  LabelNiveau->setText(q(e.GET_NIVEAU_ACC_NOM));
  QPalette p = LabelNiveau->palette();
  const std::string& n = e.GET_NIVEAU_ACC;
  // Levels A and R show green, P yellow and T red. Any other value, including an empty one, takes
  // the window's own button colour rather than the label's palette, which may still hold the
  // colour of the previous filing.
  p.setColor(QPalette::Window, n == "A" || n == "R" ? QColor(0, 255, 0)
                               : n == "P"           ? QColor(255, 255, 0)
                               : n == "T"           ? QColor(255, 0, 0)
                                                    : palette().color(QPalette::Button));
  LabelNiveau->setPalette(p);
  const bool attestation = !e.GET_ATTESTATION_OG.empty();
  // Three cases follow: an empty text hides the whole attestation row; a text containing the
  // marker shows the waiting status without the button; any other text shows the transmitted
  // status and the button.
  const bool attente = e.GET_ATTESTATION_OG.find("#ATTENTE_ATTESTATION_OG") != std::string::npos;
  LabelAttestation->setVisible(attestation);
  LabelStatutAttestation->setVisible(attestation);
  LabelStatutAttestation->setText(attente ? "Attente de l'envoi de l'attestation par l'OGA"
                                          : "L'attestation a été transmise par l'OGA");
  BtnVisuAttestation->setVisible(attestation && !attente);
  // The date and the "à" beside it appear only when a reception date is recorded, that is, when it
  // is not zero.
  const bool reception = e.GET_DATE_RECEPT_CR != 0;
  LabelDateReception->setVisible(reception);
  LabelA->setVisible(reception);
  LabelDateReception->setText(reception ? q(DateToStr(e.GET_DATE_RECEPT_CR)) : QString());
  LabelHeureReception->setText(q(e.GET_HEURE_RECEPT_CR_FORMATE));
}

// Opens the filing's file in the external viewer. Both failures, no file reference and a file that
// cannot be obtained, end in a message, and nothing is launched.
void TFormSuiviGenerationEDI::VisualiserClick() {
  if (!FDataSetGEN || FDataSetGEN->empty()) return;
  const TEnvoiEDI& e = (*FDataSetGEN)[FIndex];
  if (e.GET_FICHIER.empty()) {
    AfficherMessage("La référence au fichier EDI absente !", mtInformation, mbOKSeul);
    return;
  }
  std::string erreur;
  const std::string fichier = FichierEnvoiEDI(e.GET_FICHIER, SousDossiersSuiviEnvoiEDI(), erreur);
  // An empty path means failure; erreur then holds the text to show the user.
  if (fichier.empty()) {
    AfficherMessage(erreur, mtInformation, mbOKSeul);
    return;
  }
  // The first element is the program's path and the others are its options; the file name stays in
  // the same element as its "/NOM_FICHIER=" prefix.
  LancerProgramme({dal::Joindre(ParametrageCommun().RepProgramme, "MRVVisionneuse.exe"), "/TYPE_FICHIER=EDITDFC",
                   "/NOM_FICHIER=" + fichier});
}

void TFormSuiviGenerationEDI::ApercuClick() {
  if (!FDataSetGEN || FDataSetGEN->empty()) return;
  TFormEditionSuiviGenEdi edition(this);
  // The edition loads its data from the filing's code, not from the row in memory; when loading
  // fails, no preview opens and no message is given here.
  if (!edition.Charger((*FDataSetGEN)[FIndex].GET_CODE)) return;
  edition.PrevisualiserModal();
}

}  // namespace kel
