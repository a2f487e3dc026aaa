// The guide processing window (see F_TraitementGuideRev.h).
#include "revision/guide/qt/F_TraitementGuideRev.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "dossier/NotesRevision.h"
#include "platformlink/qt/F_ListeDocuments.h"
#include "revision/guide/GuideRevision.h"
#include "revision/guide/LettresGuide.h"
#include "revision/qt/AppelEditeurDestNote.h"
#include "revision/qt/F_SelectionChapitre.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/editeur/DocumentRTFQt.h"

namespace kel {

namespace {

// Drives the modal window in which a revision guide is generated, then answered question by
// question. AfficherFeuille or AppelQuestionGuide settles the generation and the cycle filter, and
// FiltrerGuide turns them into FLignes, a list of GR_CODE values with FPosition as the current
// one. Afficher reads that row again from the database and fills the controls. Valider and
// Devalider write it, let Guide add or remove the follow-up questions, reload the list and move on
// through Avancer. ValiderQuestion tells done whether the window may close without asking.
const char* const Revision = "DB_D_REVISION";
const std::string RefBiblioCode = CodeRefBiblio;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string Jet(const std::string& s) { return KELValSQLJet::Instance().Texte(s); }

// A column absent from the result and a NULL both read as empty text, so callers need no test of
// their own.
std::string Champ(TKELQuery& q, const std::string& Nom) {
  TField* f = q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

// A copy of one guide row at the time of reading. It does not follow later updates, so code that
// needs the new state must call LireLigne again.
struct TLigneGuide {
  bool Existe = false;
  int32_t Gen = 0, Ordre = 0;
  std::string Chapitre, Question, Visa, Reponse, Cycle;
};

// Reads the row afresh on each call. An unknown code gives Existe false and an empty Visa, which
// differs from "R", so the loops that look for an unanswered question pass over it.
TLigneGuide LireLigne(int32_t GrCode) {
  TLigneGuide l;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Revision, Format("SELECT GEN_CODE, GR_ORDRE, CHA_CODE, QUE_CODE, GR_VISA, GR_REPONSE, GR_CYC FROM GUIDE_REVISION WHERE "
                       "(GR_CODE = %d)",
                       GrCode));
  if (q->Eof()) return l;
  l.Existe = true;
  l.Gen = q->FieldByName("GEN_CODE").IsNull() ? 0 : q->FieldByName("GEN_CODE").AsInteger();
  l.Ordre = q->FieldByName("GR_ORDRE").IsNull() ? 0 : q->FieldByName("GR_ORDRE").AsInteger();
  l.Chapitre = Trim(Champ(*q, "CHA_CODE"));
  l.Question = Trim(Champ(*q, "QUE_CODE"));
  l.Visa = Trim(Champ(*q, "GR_VISA"));
  // The answer is not trimmed, unlike the codes, because its blanks and line ends belong to the
  // text.
  l.Reponse = Champ(*q, "GR_REPONSE");
  l.Cycle = Trim(Champ(*q, "GR_CYC"));
  return l;
}

// A stored text that is not rich text is shown as it is.
void ChargerTexte(QTextEdit& Editeur, const std::string& Texte) {
  Editeur.clear();
  if (Texte.empty()) return;
  try {
    ChargerTexteRTFQt(*Editeur.document(), Texte);
  } catch (const std::exception&) {
    Editeur.setPlainText(Q(Texte));
  }
}

}  // namespace

// Asks what to do with an existing guide and returns the choice as the dialog result: mrYes to
// erase and generate again, mrNo to update, mrCancel to give up. AfficherFeuille branches on these
// values.
TFormChoixTraitementGuideRev::TFormChoixTraitementGuideRev(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormChoixTraitementGuideRev");
  setWindowTitle("Avertissement");
  auto* racine = new QVBoxLayout(this);
  for (const char* l : {" Attention, vous allez écraser le guide de révision en cours !", "Souhaitez-vous :", " - continuer",
                        " - mettre à jour le guide de révision", " - abandonner."})
    racine->addWidget(new QLabel(QString::fromUtf8(l), this));
  auto* boutons = new QHBoxLayout;
  BitBtnContinuer = new QPushButton("Continuer", this);
  BitBtnMiseAJour = new QPushButton(QString::fromUtf8("Mise à jour"), this);
  BitBtnAbandon = new QPushButton("Abandon", this);
  // The update is the default button, so Enter does not choose the path that erases the guide.
  BitBtnMiseAJour->setDefault(true);
  for (QPushButton* b : {BitBtnContinuer, BitBtnMiseAJour, BitBtnAbandon}) boutons->addWidget(b);
  racine->addLayout(boutons);
  connect(BitBtnContinuer, &QPushButton::clicked, this, [this] { done(mrYes); });
  connect(BitBtnMiseAJour, &QPushButton::clicked, this, [this] { done(mrNo); });
  connect(BitBtnAbandon, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TFormTraitementGuideRev::TFormTraitementGuideRev(QWidget* Parent)
    : TFicheBDD(Parent), SelectionChapitre(new TFormSelectionChapitre(this)) {
  setObjectName("FormTraitementGuideRev");
  setWindowTitle(QString::fromUtf8("Guide de révision"));
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  auto* racine = new QVBoxLayout(this);
  auto* critere = new QGroupBox(QString::fromUtf8("Critère de la question"), this);
  auto* lc = new QHBoxLayout(critere);
  EditCycle = new QLineEdit(critere);
  EditCompte = new QLineEdit(critere);
  EditLibelle = new QLineEdit(critere);
  EditChapitre = new QLineEdit(critere);
  EditQuestion = new QLineEdit(critere);
  for (QLineEdit* e : {EditCycle, EditCompte, EditLibelle, EditChapitre, EditQuestion}) e->setReadOnly(true);
  LabelNumero = new QLabel(critere);
  LabelTotal = new QLabel(critere);
  CheckBoxEviter = new QCheckBox(QString::fromUtf8("Eviter les questions ayant déjà une réponse"), critere);
  lc->addWidget(new QLabel("Cycle", critere));
  lc->addWidget(EditCycle);
  lc->addWidget(new QLabel("Compte", critere));
  lc->addWidget(EditCompte);
  lc->addWidget(EditLibelle, 1);
  lc->addWidget(new QLabel(QString::fromUtf8("Question N°"), critere));
  for (QWidget* w : std::initializer_list<QWidget*>{LabelNumero, LabelTotal, EditChapitre, EditQuestion, CheckBoxEviter})
    lc->addWidget(w);
  racine->addWidget(critere);
  auto* nav = new QHBoxLayout;
  BitBtnPremier = new QPushButton("|<", this);
  BitBtnPrecedent = new QPushButton("<", this);
  BitBtnSuivant = new QPushButton(">", this);
  BitBtnDernier = new QPushButton(">|", this);
  BitBtnAnnuler = new QPushButton("Ann&uler", this);
  for (QPushButton* b : {BitBtnPremier, BitBtnPrecedent, BitBtnSuivant, BitBtnDernier, BitBtnAnnuler}) nav->addWidget(b);
  racine->addLayout(nav);

  racine->addWidget(new QLabel("Titre de la question", this));
  RichEditTitre = new QTextEdit(this);
  RichEditTitre->setObjectName("RichEditTitre");
  racine->addWidget(RichEditTitre);
  auto* enonce = new QHBoxLayout;
  enonce->addWidget(new QLabel(QString::fromUtf8("Enoncé de la question"), this));
  BitBtnCopierEnonce = new QPushButton(this);
  BitBtnCopierEnonce->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  BitBtnCopierEnonce->setToolTip("Copier");
  enonce->addWidget(BitBtnCopierEnonce);
  enonce->addStretch();
  racine->addLayout(enonce);
  RichEditEnonce = new QTextEdit(this);
  RichEditEnonce->setObjectName("RichEditEnonce");
  racine->addWidget(RichEditEnonce, 1);
  for (QTextEdit* e : {RichEditTitre, RichEditEnonce}) e->setReadOnly(true);

  auto* visa = new QGroupBox("Visa", this);
  auto* lv = new QHBoxLayout(visa);
  RadioOui = new QRadioButton("&Oui", visa);
  RadioNon = new QRadioButton("&Non", visa);
  RadioSansObjet = new QRadioButton("Sans o&bjet", visa);
  GroupeVisa = new QButtonGroup(this);
  for (QRadioButton* r : {RadioOui, RadioNon, RadioSansObjet}) {
    GroupeVisa->addButton(r);
    lv->addWidget(r);
  }
  racine->addWidget(visa);

  auto* reponse = new QHBoxLayout;
  reponse->addWidget(new QLabel(QString::fromUtf8("Réponse"), this));
  BarreReponse = new QWidget(this);
  auto* lb = new QHBoxLayout(BarreReponse);
  lb->setContentsMargins(0, 0, 0, 0);
  const auto bouton = [&](const char* Texte, bool Bascule) {
    auto* b = new QToolButton(BarreReponse);
    b->setText(QString::fromUtf8(Texte));
    b->setCheckable(Bascule);
    lb->addWidget(b);
    return b;
  };
  BoutonCouper = bouton("Couper", false);
  BoutonCopier = bouton("Copier", false);
  BoutonColler = bouton("Coller", false);
  BoutonGras = bouton("G", true);
  BoutonItalique = bouton("I", true);
  BoutonSouligne = bouton("S", true);
  BoutonGauche = bouton("Gauche", true);
  BoutonCentre = bouton("Centre", true);
  BoutonDroite = bouton("Droite", true);
  BoutonPolice = bouton("Police", false);
  BoutonAnnuler = bouton("Annuler", false);
  reponse->addWidget(BarreReponse);
  BitBtnNx = new QPushButton("N-x", this);
  reponse->addWidget(BitBtnNx);
  reponse->addStretch();
  racine->addLayout(reponse);
  RichEditReponse = new QTextEdit(this);
  RichEditReponse->setObjectName("RichEditReponse");
  racine->addWidget(RichEditReponse, 1);

  TabSetDestinataires = new QTabBar(this);
  TabSetDestinataires->setObjectName("TabSetDestinataires");
  TabSetDestinataires->setExpanding(false);
  // The tab bar's context menu events are caught in eventFilter, while ordinary clicks go through
  // tabBarClicked below.
  TabSetDestinataires->installEventFilter(this);
  racine->addWidget(TabSetDestinataires);
  PopupMenuDestinataire = new QMenu(this);
  ActionModifierNote = PopupMenuDestinataire->addAction("Modifier la note");
  ActionCopierParagraphe = PopupMenuDestinataire->addAction("Copier le paragraphe dans le presse papier");
  ActionAjouterParagraphe = PopupMenuDestinataire->addAction(QString::fromUtf8("Ajout du paragraphe à la note"));
  // These two editors are work areas that stay hidden. RichEditLettre2 reads one paragraph text at
  // a time and RichEditLettre1 collects them; see AssemblerParagraphes.
  RichEditLettre1 = new QTextEdit(this);
  RichEditLettre2 = new QTextEdit(this);
  for (QTextEdit* e : {RichEditLettre1, RichEditLettre2}) e->hide();

  auto* boutons = new QHBoxLayout;
  BitBtnValider = new QPushButton("&Valider", this);
  BitBtnDevalider = new QPushButton(QString::fromUtf8("&Dévalider"), this);
  BitBtnRefBiblio = new QPushButton(QString::fromUtf8("Réf. biblio..."), this);
  BitBtnDocGED = new QPushButton("&Doc. G.E.D...", this);
  ImageDocument = new QLabel(this);
  ImageDocument->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
  ImageDocument->hide();
  BitBtnRefBiblio->hide();
  BitBtnFermer = new QPushButton("&Fermer", this);
  for (QWidget* b : std::initializer_list<QWidget*>{BitBtnValider, BitBtnDevalider, BitBtnRefBiblio, BitBtnDocGED,
                                                    ImageDocument, BitBtnFermer})
    boutons->addWidget(b);
  racine->addLayout(boutons);
  // The signal also fires when Afficher checks a button by code, so the controls follow the stored
  // visa as well as the user's click.
  connect(GroupeVisa, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool) { MajVisa(); });
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BitBtnDevalider, &QPushButton::clicked, this, [this] { Devalider(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnPremier, &QPushButton::clicked, this, [this] { Premier(); });
  connect(BitBtnPrecedent, &QPushButton::clicked, this, [this] { Precedent(); });
  connect(BitBtnSuivant, &QPushButton::clicked, this, [this] { Suivant(); });
  connect(BitBtnDernier, &QPushButton::clicked, this, [this] { Dernier(); });
  // Cancelling reads the row again from the database, which drops the visa and text entered since
  // it was shown.
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] {
    if (!FLignes.empty()) Afficher();
  });
  connect(BitBtnRefBiblio, &QPushButton::clicked, this, [this] { RefBiblio(); });
  connect(BitBtnDocGED, &QPushButton::clicked, this, [this] { DocumentsGED(); });
  connect(BitBtnNx, &QPushButton::clicked, this, [this] { ReponsesAnterieures(); });
  connect(BitBtnCopierEnonce, &QPushButton::clicked, this, [this] {
    RichEditEnonce->selectAll();
    RichEditEnonce->copy();
  });
  connect(BoutonCouper, &QToolButton::clicked, RichEditReponse, &QTextEdit::cut);
  connect(BoutonCopier, &QToolButton::clicked, RichEditReponse, &QTextEdit::copy);
  connect(BoutonColler, &QToolButton::clicked, RichEditReponse, &QTextEdit::paste);
  // The format buttons use clicked, not toggled: MajBoutonsFormat sets their state by code, and
  // toggled would then apply the format to the text again.
  connect(BoutonGras, &QToolButton::clicked, this,
          [this](bool b) { RichEditReponse->setFontWeight(b ? QFont::Bold : QFont::Normal); });
  connect(BoutonItalique, &QToolButton::clicked, this, [this](bool b) { RichEditReponse->setFontItalic(b); });
  connect(BoutonSouligne, &QToolButton::clicked, this, [this](bool b) { RichEditReponse->setFontUnderline(b); });
  // Changing the alignment moves neither the cursor nor the character format, so the buttons are
  // refreshed here. That refresh also keeps just one of the three checked, since they share no
  // button group.
  const auto alignement = [this](QToolButton* Bouton, Qt::Alignment A) {
    connect(Bouton, &QToolButton::clicked, this, [this, A] {
      RichEditReponse->setAlignment(A);
      MajBoutonsFormat();
    });
  };
  alignement(BoutonGauche, Qt::AlignLeft);
  alignement(BoutonCentre, Qt::AlignHCenter);
  alignement(BoutonDroite, Qt::AlignRight);
  connect(BoutonPolice, &QToolButton::clicked, this, [this] {
    bool ok = false;
    const QFont police = QFontDialog::getFont(&ok, RichEditReponse->currentFont(), this);
    if (ok) RichEditReponse->setCurrentFont(police);
  });
  connect(BoutonAnnuler, &QToolButton::clicked, this, [this] {
    if (RichEditReponse->document()->isUndoAvailable()) RichEditReponse->undo();
  });
  // Both signals are needed: a cursor move can change the paragraph alignment while the character
  // format stays the same, and a format can change without a cursor move.
  connect(RichEditReponse, &QTextEdit::cursorPositionChanged, this, [this] { MajBoutonsFormat(); });
  connect(RichEditReponse, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat&) { MajBoutonsFormat(); });
  connect(ActionModifierNote, &QAction::triggered, this, [this] { ModifierNote(FDestinataireMenu); });
  connect(ActionCopierParagraphe, &QAction::triggered, this, [this] { CopierParagraphe(FDestinataireMenu); });
  connect(ActionAjouterParagraphe, &QAction::triggered, this, [this] { AjouterParagraphe(FDestinataireMenu); });
  // Unlike currentChanged, this signal also fires on the tab already current, so its menu can be
  // opened again. A click beside the tabs gives -1.
  connect(TabSetDestinataires, &QTabBar::tabBarClicked, this, [this](int i) {
    if (i >= 0) MenuDestinataire(i);
  });
  // Lets Guide ask for the list to be reloaded. While FGen is 0 the call does nothing, so a
  // refresh during a generation leaves FLignes empty.
  Guide.RafraichirGuide = [this] { ChargerLignes(); };
  // No visa is checked at this point, so the answer area and its buttons start disabled.
  MajVisa();
  MajBoutonsFormat();
}

TFormTraitementGuideRev::~TFormTraitementGuideRev() = default;

// Gives 0 for an empty list. Otherwise FPosition must lie within FLignes, or at() throws.
int32_t TFormTraitementGuideRev::Gr_Code() const { return FLignes.empty() ? 0 : FLignes.at(FPosition); }

// Rebuilds FLignes for the current generation and cycle filter while staying on the same question.
// The current code is noted before the list is cleared, then looked up in the new one.
void TFormTraitementGuideRev::ChargerLignes() {
  if (FGen <= 0) return;
  const int32_t courant = Gr_Code();
  std::string sql = Format("SELECT GR_CODE FROM GUIDE_REVISION WHERE (GEN_CODE = %d)", FGen);
  if (!FFiltreCycle.empty()) sql += " AND (GR_CYC = " + Jet(FFiltreCycle) + ")";
  // GR_CODE comes last in both sorts so that rows with equal keys keep a fixed order from one
  // reload to the next.
  sql += bTriQuestion ? " ORDER BY CHA_CODE, QUE_CODE, GR_CODE" : " ORDER BY GR_ORDRE, GR_CODE";
  FLignes.clear();
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Revision, sql); !q->Eof(); q->Next())
    FLignes.push_back(q->FieldByName("GR_CODE").AsInteger());
  const auto i = std::find(FLignes.begin(), FLignes.end(), courant);
  // When the current row is gone the old position is kept within the new list: position 7 with 5
  // rows left becomes 4, and an empty list gives 0.
  FPosition = i == FLignes.end() ? std::min<int>(FPosition, std::max<int>(0, NbQuestions() - 1))
                                 : static_cast<int>(i - FLignes.begin());
}

// Switches to another generation. FLignes is emptied first so that no current code is carried over
// and the position stays at 0. FFiltreCycle must be set before the call, and false means that no
// row matches.
bool TFormTraitementGuideRev::FiltrerGuide(int32_t Gen) {
  FGen = Gen;
  FPosition = 0;
  FLignes.clear();
  ChargerLignes();
  return !FLignes.empty();
}

// Copies the choices of the chapter window into Guide, then runs the generation under the waiting
// window. The result tells whether the guide has a question, not whether new ones were added.
bool TFormTraitementGuideRev::Generer(const std::string& Texte) {
  Guide.Selection.Chapitres = SelectionChapitre->FListeChapitre.Liste;
  Guide.Selection.Niveau = SelectionChapitre->FNivCollab;
  Guide.Selection.RecuperationNM1 = SelectionChapitre->FRecuperationNM1;
  TAttente attente("AttenteGenListeQ");
  attente.SetTitre("Patientez...");
  attente.SetTexte(Texte.empty() ? "Traitement en cours..." : Texte);
  attente.SurTraitement = [this](TAttente*) { Guide.Generer(); };
  attente.Executer();
  return Guide.NbQuestionsGuide() > 0;
}

// Expects a generation to exist for the exercise and throws otherwise. With the visas O, S, R, O
// the loop stops at position 2; when each row is answered it stops on the last one.
void TFormTraitementGuideRev::AllerPremiereNonRepondue() {
  const int32_t gen = CodeGenerationGuide(FinExercice());
  if (gen < 0) throw EGestion("Génération non trouvée !");
  FiltrerGuide(gen);
  while (FPosition + 1 < NbQuestions() && LireLigne(Gr_Code()).Visa != "R") ++FPosition;
  Afficher();
}

// Takes one of three paths: a guide exists and one cycle is asked for, so its questions are shown;
// a guide exists for the full range, so the user chooses to erase or update it; or none exists and
// one is generated. AfficherFenetre has no effect on the first path, which opens the window
// itself.
void TFormTraitementGuideRev::AfficherFeuille(bool AfficherFenetre) {
  const std::string collaborateur = CodeCollaborateur();
  setWindowTitle(Q("Guide de révision" + (collaborateur.empty() ? std::string() : " - Collaborateur : " + collaborateur)));
  CheckBoxEviter->setChecked(false);
  // The window object may have served before, so filter, generation and rows are cleared before
  // anything can reload them.
  FFiltreCycle.clear();
  FGen = 0;
  FLignes.clear();
  Guide.bMajGuideRev = false;
  TRegroupementLettres::Preparer();
  if (!Guide.VerifierPrerequis()) return;
  const TDateTime fin = FinExercice();
  const int32_t gen = CodeGenerationGuide(fin);
  // With AfficherFenetre false the guide is still generated and positioned, but the window does
  // not open.
  const auto montrer = [&] {
    if (AfficherFenetre) ExecuterModal(*this);
  };
  if (gen > 0 && Guide.FCycleSelect != "*") {
    FFiltreCycle = Guide.FCycleSelect;
    if (!FiltrerGuide(gen)) {
      KelMessageDlg::Afficher("Aucune question pour le cycle demandé !", mtInformation, mbOKSeul);
      return;
    }
    Afficher();
    ExecuterModal(*this);
    return;
  }
  if (gen > 0) {
    // The chain of questions is checked before any choice is offered: a loop in the settings stops
    // here, with the existing guide untouched.
    if (!ControlerEnchainementQuestions("", "", false)) {
      KelMessageDlg::Afficher("Il y a une boucle dans l'enchaînement des questions !\rVeuillez vérifier dans votre paramétrage.",
                              mtWarning, mbOKSeul);
      return;
    }
    TFormChoixTraitementGuideRev choix(this);
    const int r = ExecuterModal(choix);
    std::string texte;
    if (r == mrYes) {
      if (KelMessageDlg::Afficher("Êtes-vous sûr de vouloir regénérer le guide de révision ?", mtWarning, mbYesNo) != mrYes)
        return;
      SelectionChapitre->FListeChapitre.Liste.clear();
      SelectionChapitre->FNivCollab = Guide.NiveauCollaborateur;
      // The deletion comes after this window on purpose: leaving it here, or refusing the
      // confirmation above, keeps the existing guide.
      if (!SelectionChapitre->AfficherFeuille()) return;
      // The questions go before the generation they belong to, so no question row is left pointing
      // to a deleted generation.
      KELBdd::ExecuterSQL(Revision, Format("DELETE * FROM GUIDE_REVISION WHERE (GEN_CODE = %d);", gen));
      KELBdd::ExecuterSQL(Revision, Format("DELETE * FROM GENERATION WHERE (GEN_CODE = %d);", gen));
      texte = "Génération d'un nouveau guide de révision ...";
    } else if (r == mrNo) {
      // The flag puts Guide in update mode for the generation below. It is set before the chapter
      // window, so a cancelled choice has to clear it again.
      Guide.bMajGuideRev = true;
      SelectionChapitre->FListeChapitre.Liste.clear();
      // The chapter window opens with the chapters already in the guide. The grouping gives one
      // row per chapter for a given level, however many questions the chapter has.
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               Revision, "SELECT GEN_DATE, GEN_NIVEAU, CHA_CODE FROM GENERATION INNER JOIN GUIDE_REVISION ON "
                         "GENERATION.GEN_CODE = GUIDE_REVISION.GEN_CODE GROUP BY GEN_DATE, GEN_NIVEAU, CHA_CODE HAVING "
                         "(GEN_DATE = " + KELValSQLJet::Instance().LaDate(fin) + ");");
           !q->Eof(); q->Next()) {
        SelectionChapitre->FListeChapitre.Liste.push_back(Trim(Champ(*q, "CHA_CODE")));
        // The level is repeated on each row, and the last one read is kept. A NULL level counts as
        // 0.
        SelectionChapitre->FNivCollab = q->FieldByName("GEN_NIVEAU").IsNull() ? 0 : q->FieldByName("GEN_NIVEAU").AsInteger();
      }
      if (!SelectionChapitre->AfficherFeuille()) {
        Guide.bMajGuideRev = false;
        return;
      }
      texte = "Mise à jour de la liste des questions...";
    } else {
      return;
    }
    const bool lignes = Generer(texte);
    // Back to normal mode, so that a later generation from this window is not taken for an update.
    Guide.bMajGuideRev = false;
    if (!lignes) {
      KelMessageDlg::Afficher("Le guide de révision est vide !", mtInformation, mbOKSeul);
      return;
    }
    AllerPremiereNonRepondue();
    montrer();
    return;
  }
  if (!ControlerEnchainementQuestions("", "", false)) {
    KelMessageDlg::Afficher("Génération du Guide de Révision impossible !\rVeuillez vérifier le paramétrage des questions.",
                            mtWarning, mbOKSeul);
    return;
  }
  SelectionChapitre->FListeChapitre.Liste.clear();
  SelectionChapitre->FNivCollab = Guide.NiveauCollaborateur;
  if (!SelectionChapitre->AfficherFeuille()) return;
  const bool lignes = Generer(std::string());
  // A missing generation record is an error, whereas a generation without questions just ends the
  // call on the next line.
  if (CodeGenerationGuide(fin) < 0) throw EGestion("Génération non trouvée !");
  if (!lignes) return;
  AllerPremiereNonRepondue();
  montrer();
}

// Entry point from a grid. With an answer character it records that visa and returns without
// opening the window; with '\0' it generates the list, applies the cycle filter and opens the
// window on the row GrCode.
void TFormTraitementGuideRev::AppelQuestionGuide(int32_t GrCode, char Reponse, bool Grille) {
  // FEviterQAyantR carries the tick of the check box from one opening to the next; it is stored
  // again once the window has closed.
  CheckBoxEviter->setChecked(FEviterQAyantR);
  if (Reponse != '\0') {
    Guide.EnregistrerVisa(GrCode, Reponse, Grille);
    return;
  }
  FFiltreCycle.clear();
  FGen = 0;
  FLignes.clear();
  if (!Guide.VerifierPrerequis()) return;
  if (!Generer("Chargement de la liste des questions...")) {
    KelMessageDlg::Afficher("Le guide de révision est vide !", mtInformation, mbOKSeul);
    return;
  }
  // The filter must be in place before FiltrerGuide, whose query reads it.
  if (Guide.FCycleSelect != "*") FFiltreCycle = Guide.FCycleSelect;
  TRegroupementLettres::Preparer();
  // The row is read after the generation, and its own generation is used when it exists. Otherwise
  // the generation of the exercise's end date is taken.
  const TLigneGuide ligne = LireLigne(GrCode);
  if (!FiltrerGuide(ligne.Existe ? ligne.Gen : CodeGenerationGuide(FinExercice()))) {
    KelMessageDlg::Afficher("Aucune question pour ce cycle !", mtInformation, mbOKSeul);
    return;
  }
  // A row outside the filter leaves the last row current.
  const auto i = std::find(FLignes.begin(), FLignes.end(), GrCode);
  FPosition = i == FLignes.end() ? NbQuestions() - 1 : static_cast<int>(i - FLignes.begin());
  Afficher();
  ExecuterModal(*this);
  FEviterQAyantR = CheckBoxEviter->isChecked();
}

// "R" is the value for no choice, the same one that Devalider stores for an unanswered question.
std::string TFormTraitementGuideRev::VisaChoisi() const {
  if (RadioOui->isChecked()) return "O";
  if (RadioNon->isChecked()) return "N";
  if (RadioSansObjet->isChecked()) return "S";
  return "R";
}

std::string TFormTraitementGuideRev::VisaLigne() const { return LireLigne(Gr_Code()).Visa; }

bool TFormTraitementGuideRev::ExisteDoc() const {
  return !KELBdd::CreerRequete(Revision, Format("SELECT GR_CODE FROM DOCUMENT_QUESTION WHERE GR_CODE = %d", Gr_Code()))->Eof();
}

// Nothing can be typed, validated or linked until a visa is chosen. Afficher relies on this to
// lock the answer area on an unanswered question.
void TFormTraitementGuideRev::MajVisa() {
  const bool choisi = GroupeVisa->checkedButton() != nullptr;
  for (QWidget* w : std::initializer_list<QWidget*>{RichEditReponse, BarreReponse, BitBtnNx, BitBtnValider, BitBtnDevalider,
                                                    BitBtnDocGED})
    w->setEnabled(choisi);
}

// Sets the buttons from the text at the cursor. It must not change the text itself, as it runs on
// each cursor move.
void TFormTraitementGuideRev::MajBoutonsFormat() {
  const QTextCharFormat f = RichEditReponse->currentCharFormat();
  BoutonGras->setChecked(f.fontWeight() >= QFont::Bold);
  BoutonItalique->setChecked(f.fontItalic());
  BoutonSouligne->setChecked(f.fontUnderline());
  const Qt::Alignment a = RichEditReponse->alignment() & Qt::AlignHorizontal_Mask;
  BoutonCentre->setChecked(a == Qt::AlignHCenter);
  BoutonDroite->setChecked(a == Qt::AlignRight);
  // Left is the remaining case, so a justified paragraph also shows as left.
  BoutonGauche->setChecked(!BoutonCentre->isChecked() && !BoutonDroite->isChecked());
}

void TFormTraitementGuideRev::MajDocument() {
  // The test on FLignes comes first so that no query runs for the code 0 of an empty list.
  FExisteDoc = !FLignes.empty() && ExisteDoc();
  ImageDocument->setVisible(FExisteDoc);
}

// The question may have been shown before the window opened, when the tabs did not exist yet. It
// is shown again once they do, so that their icons are set.
void TFormTraitementGuideRev::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  PreparerDestinataires();
  if (!FLignes.empty()) Afficher();
}

// Rebuilds the tabs and ListeCodeDN together. The two must stay in step, because tabs are matched
// to recipients by position alone.
void TFormTraitementGuideRev::PreparerDestinataires() {
  while (TabSetDestinataires->count() > 0) TabSetDestinataires->removeTab(0);
  // Entry 0 is the bibliographic reference, which has no tab. Tab 0 therefore stands for
  // ListeCodeDN[1], tab 1 for ListeCodeDN[2], hence the i + 1 used wherever a tab is turned into a
  // code.
  ListeCodeDN.assign(1, RefBiblioCode);
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT DN_CODE, DN_LIB FROM DESTINATAIRE_NOTE");
       !q->Eof(); q->Next()) {
    ListeCodeDN.push_back(Trim(Champ(*q, "DN_CODE")));
    TabSetDestinataires->addTab(Q(Trim(Champ(*q, "DN_LIB"))));
  }
  MajOnglets();
}

// Marks the tabs whose recipient has paragraphs for the current question. ListeDNCodeQuestion must
// already hold that question's recipients, so Afficher loads it first.
void TFormTraitementGuideRev::MajOnglets() {
  const QIcon image = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
  for (int i = 0; i < TabSetDestinataires->count() && i + 1 < static_cast<int>(ListeCodeDN.size()); ++i) {
    const bool paragraphes = std::find(ListeDNCodeQuestion.begin(), ListeDNCodeQuestion.end(), ListeCodeDN[i + 1]) !=
                             ListeDNCodeQuestion.end();
    TabSetDestinataires->setTabIcon(i, paragraphes ? image : QIcon());
  }
}

void TFormTraitementGuideRev::MenuDestinataire(int Onglet) {
  if (Onglet < 0 || Onglet + 1 >= static_cast<int>(ListeCodeDN.size())) return;
  // The menu opens without blocking, so the recipient is kept in a field for the menu actions,
  // which run later.
  FDestinataireMenu = ListeCodeDN[Onglet + 1];
  PopupMenuDestinataire->popup(TabSetDestinataires->mapToGlobal(TabSetDestinataires->tabRect(Onglet).bottomLeft()));
}

// Gathers the current question's paragraphs for one recipient in RichEditLettre1, replacing what
// was there. False means there is no paragraph; the editor is then left empty.
bool TFormTraitementGuideRev::AssemblerParagraphes(const std::string& Dn) {
  RichEditLettre1->clear();
  const TLigneGuide l = LireLigne(Gr_Code());
  const std::vector<std::string> textes = TRegroupementLettres::Paragraphes(l.Chapitre, l.Question, Dn);
  for (const std::string& t : textes) {
    ChargerTexte(*RichEditLettre2, t);
    QTextCursor fin(RichEditLettre1->document());
    fin.movePosition(QTextCursor::End);
    // Each paragraph text ends its own paragraph.
    if (!RichEditLettre1->document()->isEmpty()) fin.insertBlock();
    // Inserting a fragment keeps the formatting of each text, which joining plain strings would
    // lose.
    fin.insertFragment(QTextDocumentFragment(RichEditLettre2->document()));
  }
  return !textes.empty();
}

void TFormTraitementGuideRev::ModifierNote(const std::string& Dn) { AppelerEditeurNote(Dn, std::string(), ExerciceNoteN); }

// Passes the paragraphs through the clipboard, using the hidden editor to keep their formatting,
// then opens the recipient's note so that the user can paste them where wanted.
void TFormTraitementGuideRev::CopierParagraphe(const std::string& Dn) {
  AssemblerParagraphes(Dn);
  RichEditLettre1->selectAll();
  RichEditLettre1->copy();
  AppelerEditeurNote(Dn, std::string(), ExerciceNoteN);
}

// Builds a draft from the recipient's note followed by the plain text of the answer on screen,
// validated or not. The draft goes to the note editor and the paragraphs travel on the clipboard.
void TFormTraitementGuideRev::AjouterParagraphe(const std::string& Dn) {
  AssemblerParagraphes(Dn);
  QTextEdit brouillon;
  ChargerTexte(brouillon, LireNoteDestinataire(Dn, ExerciceNoteN));
  QTextCursor fin(brouillon.document());
  fin.movePosition(QTextCursor::End);
  // The answer starts on a line of its own after an existing note; a blank note gets no extra line
  // before it.
  if (!brouillon.toPlainText().trimmed().isEmpty()) fin.insertBlock();
  // The answer's line (without the line ends that close the answer typed: no empty line), the paragraphs
  // pasted below it.
  QString reponse = RichEditReponse->toPlainText();
  while (reponse.endsWith(QChar('\n')) || reponse.endsWith(QChar::ParagraphSeparator) || reponse.endsWith(QChar::LineSeparator))
    reponse.chop(1);
  fin.insertText(reponse);
  // Leaves the end of the draft on a new line, ready for the paragraphs.
  fin.insertBlock();
  RichEditLettre1->selectAll();
  RichEditLettre1->copy();
  AppelerEditeurNote(Dn, TexteRTFDeQt(*brouillon.document()), ExerciceNoteN, true);
}

// A recipient without paragraphs, or whose paragraphs hold only blanks, gets the fixed message.
// RichEditLettre1 is overwritten on the way.
std::string TFormTraitementGuideRev::InformationDestinataire(const std::string& Dn) {
  if (!AssemblerParagraphes(Dn) || RichEditLettre1->toPlainText().trimmed().isEmpty()) return "Pas de lettre définie";
  return RichEditLettre1->toPlainText().toStdString();
}

void TFormTraitementGuideRev::RefBiblio() {
  AssemblerParagraphes(RefBiblioCode);
  AfficherTexteRTF(TexteRTFDeQt(*RichEditLettre1->document()));
}

void TFormTraitementGuideRev::DocumentsGED() {
  TFormListeDocuments documents(this);
  documents.AfficherFeuille(std::to_string(Gr_Code()), tdQuestion);
  // Documents may have been added or removed in that window, so the flag and the icon are taken
  // from it again.
  FExisteDoc = documents.ExisteDoc();
  ImageDocument->setVisible(FExisteDoc);
}

void TFormTraitementGuideRev::ReponsesAnterieures() {
  const TLigneGuide l = LireLigne(Gr_Code());
  TFormVisuAnterieur anterieur(this);
  anterieur.FCodeChapitre = l.Chapitre;
  anterieur.FCodeQuestion = l.Question;
  ExecuterModal(anterieur);
}

// F7 goes to the previous question and F8 to the next; with Shift they go to the first and the
// last.
void TFormTraitementGuideRev::KeyDown(QKeyEvent* Event) {
  const bool maj = Event->modifiers() & Qt::ShiftModifier;
  if (Event->key() == Qt::Key_F7 || Event->key() == Qt::Key_F8) {
    if (!FLignes.empty()) {
      if (Event->key() == Qt::Key_F7)
        maj ? Premier() : Precedent();
      else
        maj ? Dernier() : Suivant();
    }
    // Both keys are consumed even with no question loaded, so the base class does not see them.
    Event->accept();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

// A right click on a tab shows the recipient's paragraphs in an information window, whereas a left
// click opens the action menu.
bool TFormTraitementGuideRev::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == TabSetDestinataires && Event->type() == QEvent::ContextMenu) {
    const auto* e = static_cast<QContextMenuEvent*>(Event);
    const int i = TabSetDestinataires->tabAt(e->pos());
    if (i >= 0 && i + 1 < static_cast<int>(ListeCodeDN.size()))
      AfficherFenetreInformation(TabSetDestinataires, e->globalPos().x(), e->globalPos().y(),
                                 InformationDestinataire(ListeCodeDN[i + 1]), "Information", "", "");
    // The event stops here even beside the tabs, so no other context menu handling follows.
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Shows the current row as stored, so anything entered and not validated is replaced. The order
// matters: the recipients are loaded before the tab icons, and the visa buttons are set before the
// final MajVisa.
void TFormTraitementGuideRev::Afficher() {
  LabelNumero->setText(QString::number(Compteur()));
  LabelTotal->setText(QString::number(NbQuestions()));
  const TLigneGuide l = LireLigne(Gr_Code());
  EditChapitre->setText(Q(l.Chapitre));
  EditQuestion->setText(Q(l.Question));
  if (l.Existe) {
    const TQuestionAffichee d = LireQuestionAffichee(l.Chapitre, l.Question, l.Cycle);
    ChargerTexte(*RichEditTitre, d.Titre);
    ChargerTexte(*RichEditEnonce, d.Enonce);
    EditCycle->setText(Q(d.Cycle));
    EditCompte->setText(Q(d.Compte));
    EditLibelle->setText(Q(d.Libelle));
    ListeDNCodeQuestion = TRegroupementLettres::ChargerQuestion(l.Chapitre, l.Question);
  } else {
    for (QTextEdit* e : {RichEditTitre, RichEditEnonce}) e->clear();
    for (QLineEdit* e : {EditCycle, EditCompte, EditLibelle}) e->clear();
    ListeDNCodeQuestion.clear();
  }
  MajOnglets();
  BitBtnRefBiblio->setVisible(std::find(ListeDNCodeQuestion.begin(), ListeDNCodeQuestion.end(), RefBiblioCode) !=
                              ListeDNCodeQuestion.end());
  MajDocument();
  RichEditReponse->clear();
  // clear() keeps the current character format when the cursor is already at the start, so without
  // this line bold or italic could pass from one question to the next.
  RichEditReponse->setCurrentCharFormat(QTextCharFormat());
  // An unanswered row shows an empty answer whatever text is stored with it.
  if (l.Visa != "R") ChargerTexte(*RichEditReponse, l.Reponse);
  MajBoutonsFormat();
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
  // three are reset. Otherwise the previous question's visa would stay on an unanswered one.
  GroupeVisa->setExclusive(false);
  for (QRadioButton* r : {RadioOui, RadioNon, RadioSansObjet}) r->setChecked(false);
  GroupeVisa->setExclusive(true);
  if (l.Visa == "O") RadioOui->setChecked(true);
  if (l.Visa == "N") RadioNon->setChecked(true);
  if (l.Visa == "S") RadioSansObjet->setChecked(true);
  // An answered question may be left freely; an unanswered one makes PeutFermer ask once a visa
  // has been picked.
  ValiderQuestion = l.Visa != "R";
  MajVisa();
}

// Stores the visa, collaborator and answer, then brings the chained questions into line. Going
// from O to N, for example, removes the questions that O had opened and adds those of N, the first
// of which becomes the next question shown.
void TFormTraitementGuideRev::Valider() {
  const int32_t code = Gr_Code();
  // Read before the update, since the earlier visa decides whether there is a chain to remove.
  const TLigneGuide avant = LireLigne(code);
  if (!avant.Existe) return;
  // "S" does not count here: the branches below add follow-up questions for O and N alone.
  const bool repondu = avant.Visa == "O" || avant.Visa == "N";
  const std::string visa = VisaChoisi();
  // An answer of blanks is stored as empty text; the rich text conversion would store its markup.
  const std::string reponse =
      RichEditReponse->toPlainText().trimmed().isEmpty() ? std::string() : TexteRTFDeQt(*RichEditReponse->document());
  KELBdd::ExecuterSQL(Revision, "UPDATE GUIDE_REVISION SET GR_VISA = " + Jet(visa) + ", COL_CODE = " + Jet(CodeCollaborateur()) +
                                    ", GR_REPONSE = " + Jet(reponse) + Format(" WHERE GR_CODE = %d", code));
  std::string premiere;
  if (visa == "O" || visa == "N") {
    // The same answer again brings its chain back unanswered.
    if (repondu) Guide.SupprimerSuites(code);
    premiere = Guide.AjouterSuites(visa[0], avant.Chapitre, avant.Question, code, avant.Gen, true, false);
  } else if (visa == "S" && repondu) {
    Guide.SupprimerSuites(code);
  }
  // The row is read again here because its order is needed as it stands after the chain has
  // changed.
  Guide.RenumeroterBloc(LireLigne(code).Ordre);
  ValiderQuestion = true;
  // The reload takes in the added and removed rows and finds the same question again by its code,
  // so Avancer starts from the right place.
  ChargerLignes();
  Avancer(premiere);
}

// Returns the question to unanswered, erasing its answer and collaborator, and removes the
// questions its answer had opened. Refusing the warning about linked documents leaves the row and
// its documents as they were.
void TFormTraitementGuideRev::Devalider() {
  const int32_t code = Gr_Code();
  const TLigneGuide avant = LireLigne(code);
  if (!avant.Existe) return;
  if (ExisteDoc()) {
    if (KelMessageDlg::Afficher("Attention ! Des documents sont liés à cette question,en dévalidant ils seront supprimés.\r\n"
                                "Etes-vous sûr ?",
                                mtWarning, mbYesNo) != mrYes)
      return;
    KELBdd::ExecuterSQL(Revision, Format("DELETE * FROM DOCUMENT_QUESTION WHERE (GR_CODE = %d)", code));
  }
  KELBdd::ExecuterSQL(Revision, Format("UPDATE GUIDE_REVISION SET GR_VISA = \"R\", COL_CODE = \"\", GR_REPONSE = \"\" WHERE "
                                       "GR_CODE = %d",
                                       code));
  // Uses the visa read before the update, as the row now holds "R" and no longer tells whether a
  // chain was opened.
  if (avant.Visa == "O" || avant.Visa == "N") Guide.SupprimerSuites(code);
  Guide.RenumeroterBloc(avant.Ordre);
  // The change is already saved, so if Avancer closes the window PeutFermer does not ask for
  // confirmation.
  ValiderQuestion = true;
  ChargerLignes();
  Avancer(std::string());
}

// Chooses what follows a saved answer: it closes the window at the end of the list, otherwise goes
// to the first chained question, to the next unanswered one when the box is ticked, or simply to
// the next row. Expects FLignes to have been reloaded.
void TFormTraitementGuideRev::Avancer(const std::string& PremiereSuite) {
  if (Compteur() >= NbQuestions()) {
    done(mrOk);
    return;
  }
  const std::string chapitre = LireLigne(Gr_Code()).Chapitre;
  if (!PremiereSuite.empty()) {
    // The chained question is sought in the chapter of the current one, because question codes are
    // compared within a chapter. If the cycle filter hides it, the position does not move and the
    // same question is shown again.
    for (int i = 0; i < NbQuestions(); ++i) {
      const TLigneGuide l = LireLigne(FLignes[i]);
      if (l.Chapitre == chapitre && l.Question == PremiereSuite) {
        FPosition = i;
        break;
      }
    }
    Afficher();
    return;
  }
  if (CheckBoxEviter->isChecked()) {
    Suivant();
    return;
  }
  ++FPosition;
  Afficher();
}

void TFormTraitementGuideRev::Premier() {
  FPosition = 0;
  Afficher();
}

void TFormTraitementGuideRev::Dernier() {
  FPosition = std::max(0, NbQuestions() - 1);
  Afficher();
}

// With the box ticked it goes back to the nearest unanswered question, but stops on the first row
// even when that one is answered.
void TFormTraitementGuideRev::Precedent() {
  if (FPosition > 0) --FPosition;
  if (CheckBoxEviter->isChecked())
    while (FPosition > 0 && LireLigne(Gr_Code()).Visa != "R") --FPosition;
  Afficher();
}

// Moves one row forward, then past the answered ones when the box is ticked. With five rows, from
// position 2, if 3 is answered and 4 is not, it shows 4; if 4 is answered too, nothing is left
// ahead and the window closes.
void TFormTraitementGuideRev::Suivant() {
  if (FPosition + 1 < NbQuestions()) ++FPosition;
  if (CheckBoxEviter->isChecked()) {
    while (FPosition + 1 < NbQuestions() && LireLigne(Gr_Code()).Visa != "R") ++FPosition;
    if (FPosition + 1 >= NbQuestions() && LireLigne(Gr_Code()).Visa != "R") {
      // Showing this answered row first sets ValiderQuestion to true, so the done call below
      // closes without a confirmation.
      Afficher();
      done(mrOk);
      return;
    }
  }
  Afficher();
}

// Decides whether the window may close. It asks when a visa has been picked on an unanswered
// question and not validated; accepting also deletes the documents linked to that question.
bool TFormTraitementGuideRev::PeutFermer() {
  if (ValiderQuestion || GroupeVisa->checkedButton() == nullptr || FLignes.empty()) return true;
  const bool documents = ExisteDoc();
  std::string message = "Etes-vous sûr de vouloir sortir sans valider la question ?";
  if (documents)
    message += "\r\nAttention ! Des documents sont liés à cette question,en quittant sans valider ils seront supprimés.";
  if (KelMessageDlg::Afficher(message, mtWarning, mbYesNo) != mrYes) return false;
  // Runs after the user's agreement, so refusing to leave keeps the documents.
  if (documents) KELBdd::ExecuterSQL(Revision, Format("DELETE * FROM DOCUMENT_QUESTION WHERE (GR_CODE = %d)", Gr_Code()));
  return true;
}

// The closing calls of this class pass through here, so the unsaved question is checked in one
// place. On a refusal the base method is not called and the window stays open.
void TFormTraitementGuideRev::done(int Resultat) {
  if (!PeutFermer()) return;
  // Once leaving is accepted, a second call does not ask the same question again.
  ValiderQuestion = true;
  TFicheBDD::done(Resultat);
}

void LancerGuideRevision(char Cycle) {
  TFormTraitementGuideRev f(QApplication::activeWindow());
  // Both '*' and '\0' stand for the full range of cycles; any other character becomes a one-letter
  // cycle code, 'B' giving "B".
  f.Guide.FCycleSelect = Cycle == '*' || Cycle == '\0' ? std::string("*") : std::string(1, Cycle);
  // The assistants' entry shows the window only for one cycle's questions; on all cycles it generates (or
  // updates) the guide, which its caller shows in its own grid.
  f.AfficherFeuille(false);
}

}  // namespace kel
