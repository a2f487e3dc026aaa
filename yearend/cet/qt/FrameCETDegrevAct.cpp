// The reduced-activity relief frame (see FrameCETDegrevAct.h).
#include "yearend/cet/qt/FrameCETDegrevAct.h"
#include "yearend/cet/qt/AttenteCET.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "assets/yearend/OutilsCloture.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/cet/DonneesPlafondVACET.h"
#include "yearend/cet/qt/BoutonsEcritureCET.h"
#include "yearend/cet/qt/F_CET_EditionDegrevAct.h"
#include "yearend/cet/qt/F_CET_PlafonVAEtab.h"
#include "yearend/cet/qt/FrameCETPlafondVA.h"

namespace kel {

namespace {

// Takes UTF-8 bytes, so accented literals display properly only while the sources are compiled as
// UTF-8. The text ends at the first null byte, since it goes through c_str().
QString U(const std::string& Texte) { return QString::fromUtf8(Texte.c_str()); }
QString MontantDA(Currency M) { return U(KELFormater::Nombre(M, ktcMonnetaire)); }

// Never throws: blanks around the number are dropped, and anything that does not convert counts as
// 0. So " 7 " gives 7, while an empty edit or "ab" gives 0.
int32_t EntierDA(const QLineEdit* E) {
  int32_t v = 0;
  return TryStrToInt(Trim(E->text().toStdString()), v) ? v : 0;
}

}  // namespace

TFrameCETDegrevAct::~TFrameCETDegrevAct() = default;

// Builds the widgets, then the connections, then the default hooks. In every two-element array
// index 0 is year N-1 and index 1 is year N; in the three-element ones index 2 adds N+1. The
// handlers rely on that order, so a new widget pair must follow it.
TFrameCETDegrevAct::TFrameCETDegrevAct(QWidget* Parent) : TFrame(Parent) {
  setObjectName("FrameCETDegrevAct");
  auto* principal = new QVBoxLayout(this);
  auto* grille = new QGridLayout;
  // Names each label by its base name plus index, such as "LabelBase2". The frame is the first
  // parent; a label later added to a group box's layout is reparented to that box by Qt, and so
  // hides with it.
  const auto label = [this](const char* Nom, int i) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(Nom) + QString::number(i));
    return l;
  };
  grille->addWidget(new QLabel(U("Année d'imposition"), this), 0, 0);
  grille->addWidget(new QLabel(U("Année de référence"), this), 1, 0);
  grille->addWidget(new QLabel(U("Base d'imposition à la CFE"), this), 2, 0);
  // Grid column 0 holds the row titles, hence 1 + i for the three years.
  for (int i = 0; i < 3; ++i) {
    LabelAnneeImposition[static_cast<size_t>(i)] = label("LabelAnneeImposition", i);
    LabelAnneeReference[static_cast<size_t>(i)] = label("LabelAnneeReference", i);
    LabelBase[static_cast<size_t>(i)] = label("LabelBase", i);
    LabelBase[static_cast<size_t>(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grille->addWidget(LabelAnneeImposition[static_cast<size_t>(i)], 0, 1 + i);
    grille->addWidget(LabelAnneeReference[static_cast<size_t>(i)], 1, 1 + i);
    grille->addWidget(LabelBase[static_cast<size_t>(i)], 2, 1 + i);
    XPBitBtnN[static_cast<size_t>(i)] = new QPushButton(QStringLiteral("..."), this);
    grille->addWidget(XPBitBtnN[static_cast<size_t>(i)], 3, 1 + i);
  }
  principal->addLayout(grille);
  auto* variations = new QLabel(U("Variations"), this);
  variations->setObjectName("LabelVariations");
  principal->addWidget(variations);
  for (int i = 0; i < 2; ++i) {
    const size_t k = static_cast<size_t>(i);
    auto* ligne = new QHBoxLayout;
    LabelVariation[k] = label("LabelVariation", i);
    LabelMontantVariation[k] = label("LabelMontantVariation", i);
    LabelAvis[k] = label("LabelAvis", i);
    LabelMontantAvis[k] = label("LabelMontantAvis", i);
    for (QLabel* l : {LabelVariation[k], LabelMontantVariation[k], LabelAvis[k], LabelMontantAvis[k]}) ligne->addWidget(l);
    XPBitBtnAvis[k] = new QPushButton(QStringLiteral("..."), this);
    ligne->addWidget(XPBitBtnAvis[k]);
    ligne->addStretch();
    principal->addLayout(ligne);
    LabelResultat[k] = label("LabelResultat", i);
    LabelFormule[k] = label("LabelFormule", i);
    principal->addWidget(LabelResultat[k]);
    principal->addWidget(LabelFormule[k]);
  }
  auto* boites = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    const size_t k = static_cast<size_t>(i);
    GroupBox[k] = new QGroupBox(this);
    GroupBox[k]->setObjectName(i == 0 ? "GroupBoxN_1" : "GroupBoxN");
    auto* g = new QGridLayout(GroupBox[k]);
    g->addWidget(new QLabel(U("Montant"), GroupBox[k]), 0, 0);
    LabelMontant[k] = label("LabelMontant", i);
    g->addWidget(LabelMontant[k], 0, 1);
    g->addWidget(new QLabel(U("Part exercice"), GroupBox[k]), 1, 0);
    LabelPartExercice[k] = label("LabelPartExercice", i);
    g->addWidget(LabelPartExercice[k], 1, 1);
    LabelProratise[k] = new QLabel(U("Proratisé sur"), GroupBox[k]);
    g->addWidget(LabelProratise[k], 2, 0);
    EditNbMois[k] = new QLineEdit(GroupBox[k]);
    EditNbMois[k]->setObjectName(i == 0 ? "EditNbMoisN_1" : "EditNbMoisN");
    // Two characters match the 0 to 99 range of the spin box below, so edit and spin box can hold
    // the same counts.
    EditNbMois[k]->setMaxLength(2);
    // The filter is this frame's eventFilter, which recognises the edit by its pointer; an edit
    // without this call would accept every character.
    EditNbMois[k]->installEventFilter(this);
    UpDownNbMois[k] = new QSpinBox(GroupBox[k]);
    UpDownNbMois[k]->setRange(0, 99);
    auto* mois = new QHBoxLayout;
    mois->addWidget(EditNbMois[k]);
    mois->addWidget(UpDownNbMois[k]);
    mois->addWidget(new QLabel(U("/ 12 mois"), GroupBox[k]));
    g->addLayout(mois, 2, 1);
    // Fills the member pointers through references, and is called only inside this loop turn
    // because it captures k and g by reference. The account edit is read-only: its text comes from
    // FrameEnter or from the list opened by the button beside it.
    const auto compte = [&](QLineEdit*& E, QPushButton*& B, const char* Libelle, int Ligne) {
      g->addWidget(new QLabel(U(Libelle), GroupBox[k]), Ligne, 0);
      E = new QLineEdit(GroupBox[k]);
      E->setReadOnly(true);
      E->installEventFilter(this);
      B = new QPushButton(QStringLiteral("..."), GroupBox[k]);
      auto* h = new QHBoxLayout;
      h->addWidget(E);
      h->addWidget(B);
      g->addLayout(h, Ligne, 1);
    };
    compte(EditCompteDebit[k], XPBitBtnCompteDebit[k], "Compte à imputer débit", 3);
    compte(EditCompteCredit[k], XPBitBtnCompteCredit[k], "Compte à imputer crédit", 4);
    boites->addWidget(GroupBox[k]);
  }
  principal->addLayout(boites);
  auto* boutons = new QHBoxLayout;
  XPBitBtnEdition = new QPushButton(U("&Edition"), this);
  XPBitBtnEdition->setObjectName("XPBitBtnEdition");
  boutons->addWidget(XPBitBtnEdition);
  XPBitBtnVisuEcr = new QPushButton(U("&Visu. écr."), this);
  XPBitBtnVisuEcr->setObjectName("XPBitBtnVisuEcr");
  XPBitBtnVisuEcr->setToolTip(U("Visualiser l'écriture de régularisation de ce compte"));
  XPBitBtnSupprEcr = new QPushButton(U("S&uppr. écr."), this);
  XPBitBtnSupprEcr->setObjectName("XPBitBtnSupprEcr");
  XPBitBtnEcriture = new QPushButton(U("Ecriture"), this);
  XPBitBtnEcriture->setObjectName("XPBitBtnEcriture");
  CreerMenuEcritureCET(this, XPBitBtnEcriture, MenuEcriture, MenuItemCreation, MenuItemRapprochement);
  for (QPushButton* b : {XPBitBtnVisuEcr, XPBitBtnSupprEcr, XPBitBtnEcriture}) boutons->addWidget(b);
  boutons->addStretch();
  principal->addLayout(boutons);

  // Wraps a handler so that it runs through ExecuterActionFenetre. F is copied into the returned
  // lambda, because the function object passed in is gone by the time the signal fires.
  const auto action = [](const std::function<void()>& F) { return [F] { ExecuterActionFenetre(F); }; };
  for (size_t k = 0; k < 2; ++k) {
    // editingFinished comes on Enter or when the focus leaves, not on each key, so a half-typed
    // count is not stored. setText does not emit it, which lets the frame fill the edits freely.
    connect(EditNbMois[k], &QLineEdit::editingFinished, this, action([this] { EnregistrerNbMois(); }));
    // valueChanged also fires when the code calls setValue. FChargement stops that case; otherwise
    // loading the first spin box would store the months before the second one is filled. On a user
    // click the edit is updated first, since EnregistrerNbMois reads the edits and not the spin
    // boxes.
    connect(UpDownNbMois[k], &QSpinBox::valueChanged, this, [this, k, action](int V) {
      if (FChargement) return;
      EditNbMois[k]->setText(QString::number(V));
      action([this] { EnregistrerNbMois(); })();
    });
    // Turns the index into the year flag ChoisirCompte expects: false for N-1, true for N.
    const bool n = k == 1;
    connect(XPBitBtnCompteDebit[k], &QPushButton::clicked, this, action([this, n] { ChoisirCompte(n, false); }));
    connect(XPBitBtnCompteCredit[k], &QPushButton::clicked, this, action([this, n] { ChoisirCompte(n, true); }));
  }
  connect(MenuItemCreation, &QAction::triggered, this, action([this] { MenuItemCreationClick(); }));
  connect(MenuItemRapprochement, &QAction::triggered, this, action([this] { MenuItemRapprochementClick(); }));
  connect(XPBitBtnVisuEcr, &QPushButton::clicked, this, action([this] { XPBitBtnVisuEcrClick(); }));
  connect(XPBitBtnSupprEcr, &QPushButton::clicked, this, action([this] { XPBitBtnSupprEcrClick(); }));
  connect(XPBitBtnEdition, &QPushButton::clicked, this, action([this] { XPBitBtnEditionClick(); }));
  // The three buttons share one handler, and no column is passed on: whichever is clicked, the
  // same window opens.
  for (QPushButton* b : XPBitBtnN) connect(b, &QPushButton::clicked, this, action([this] { XPBitBtnNClick(); }));
  for (QPushButton* b : XPBitBtnAvis) connect(b, &QPushButton::clicked, this, action([this] { XPBitBtnAvisN_1Click(); }));
  // Default hooks for the windows. The click handlers read these members at the time of the click,
  // so replacing one after construction takes effect without reconnecting anything. None may be
  // left empty, as calling an empty std::function throws.
  MontrerEtablissements = [](TFormCET_PlafonVAEtab& G, int Mode, int Masque) { G.AfficherFeuille(static_cast<TCFE>(Mode), Masque, std::string()); };
  ChoisirCompteDansListe = ChoisirCompteRacinesCET;
  MontrerEdition = [](TFormCET_EditionDegrevAct& E) { E.LancerEdition(diPrevu); };
}

bool TFrameCETDegrevAct::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Evenement->type() == QEvent::KeyPress) {
    // Of the characters typed, the account edits take none and the month edits digits only; Tab, Enter, Escape
    // and the moves go on as usual.
    const QString t = static_cast<QKeyEvent*>(Evenement)->text();
    // Tab, Enter, Escape and Ctrl combinations give either no text or a control character, which
    // is not printable, so they pass through. A space is printable and is therefore refused in the
    // month edits too.
    const bool caractere = t.size() == 1 && t[0].isPrint();
    for (size_t i = 0; i < 2; ++i) {
      // Returning true consumes the key, so the edit never receives it.
      if ((Objet == EditCompteDebit[i] || Objet == EditCompteCredit[i]) && caractere) return true;
      if (Objet == EditNbMois[i] && caractere && !t[0].isDigit()) return true;
    }
  }
  return TFrame::eventFilter(Objet, Evenement);
}

// Snapshot of what the screen shows, not of what is stored. The account texts are passed as they
// stand; the months go through EntierDA, so an empty edit counts 0.
TSaisiesDegrevAct TFrameCETDegrevAct::Saisies() const {
  TSaisiesDegrevAct s;
  s.CompteDebitN_1 = EditCompteDebit[0]->text().toStdString();
  s.CompteCreditN_1 = EditCompteCredit[0]->text().toStdString();
  s.CompteDebitN = EditCompteDebit[1]->text().toStdString();
  s.CompteCreditN = EditCompteCredit[1]->text().toStdString();
  s.MoisN_1 = EntierDA(EditNbMois[0]);
  s.MoisN = EntierDA(EditNbMois[1]);
  return s;
}

// Reloads the stored entries, then recomputes. CalculerDegrevement reads the month edits, so it
// has to come after they are filled; it also sets FEcran, which the checks, the generation and the
// establishment windows use afterwards.
void TFrameCETDegrevAct::FrameEnter() {
  // Held until both spin boxes are set, so that their valueChanged signals do not write back to
  // the table what is being read from it.
  FChargement = true;
  const TSaisiesDegrevAct s = ChargerSaisiesDegrevAct();
  EditCompteDebit[0]->setText(U(s.CompteDebitN_1));
  EditCompteCredit[0]->setText(U(s.CompteCreditN_1));
  EditCompteDebit[1]->setText(U(s.CompteDebitN));
  EditCompteCredit[1]->setText(U(s.CompteCreditN));
  EditNbMois[0]->setText(QString::number(s.MoisN_1));
  EditNbMois[1]->setText(QString::number(s.MoisN));
  UpDownNbMois[0]->setValue(s.MoisN_1);
  UpDownNbMois[1]->setValue(s.MoisN);
  FChargement = false;
  CalculerDegrevement();
  ActualiserBoutons();
}

// Recomputes FEcran from the months on screen and shows it. It stores nothing itself; callers that
// change the months write them first.
void TFrameCETDegrevAct::CalculerDegrevement() {
  FEcran = CalculerEcranDegrevAct(EntierDA(EditNbMois[0]), EntierDA(EditNbMois[1]));
  const TEcranDegrevAct& e = FEcran;
  const TDispositionDegrevAct& d = e.Disposition;
  // The taxation years run from N-1 to N+1 and each reference year is two years earlier. With
  // AnneeN "2024", fin is 2024: the first row shows 2023, 2024, 2025 and the second 2021, 2022,
  // 2023.
  const int32_t fin = StrToInt(e.AnneeN);
  for (int i = 0; i < 3; ++i) {
    LabelAnneeImposition[static_cast<size_t>(i)]->setText(QString::number(fin - 1 + i));
    LabelAnneeReference[static_cast<size_t>(i)]->setText(QString::number(fin - 3 + i));
  }
  LabelBase[0]->setText(MontantDA(e.Bases.BaseN_1));
  LabelBase[1]->setText(MontantDA(e.Bases.BaseN));
  LabelBase[2]->setText(MontantDA(e.Bases.BaseN1));
  // Column N-1 with box N-1, column N with box N and the N+1 column.
  const bool montrer[] = {d.MillesimeN_1, d.MillesimeN};
  for (size_t k = 0; k < 2; ++k) {
    const TCalculDegrevAct& c = k == 0 ? e.N_1 : e.N;
    // Each block compares its own year with the next one. With AnneeN_1 "2023" and AnneeN "2024",
    // block 0 reads "Variation entre 2023 et 2024" and its notice label names 2023.
    const std::string a = k == 0 ? e.AnneeN_1 : e.AnneeN;
    const std::string b = k == 0 ? e.AnneeN : e.AnneeN1;
    LabelVariation[k]->setText(U("Variation entre " + a + " et " + b));
    LabelMontantVariation[k]->setText(MontantDA(c.Variation));
    LabelAvis[k]->setText(U("Avis CFE " + a + " ou estimation"));
    LabelMontantAvis[k]->setText(MontantDA(k == 0 ? e.Bases.AvisN_1 : e.Bases.AvisN));
    LabelResultat[k]->setText(U(c.Resultat));
    LabelFormule[k]->setText(U(c.Formule));
    LabelMontant[k]->setText(MontantDA(c.Montant));
    LabelPartExercice[k]->setText(MontantDA(c.PartExercice));
    GroupBox[k]->setTitle(U(k == 0 ? d.LibelleBoxN_1 : d.LibelleBoxN));
    // The casts give the list a single element type, which a braced list mixing QLabel and
    // QGroupBox pointers would not have.
    for (QWidget* w : {static_cast<QWidget*>(LabelVariation[k]), static_cast<QWidget*>(LabelMontantVariation[k]),
                       static_cast<QWidget*>(LabelAvis[k]), static_cast<QWidget*>(LabelMontantAvis[k]),
                       static_cast<QWidget*>(LabelResultat[k]), static_cast<QWidget*>(LabelFormule[k]), static_cast<QWidget*>(GroupBox[k])})
      w->setVisible(montrer[k]);
  }
  LabelBase[0]->setVisible(d.MillesimeN_1);
  LabelBase[2]->setVisible(d.ColonneN1);
  XPBitBtnN[0]->setVisible(d.MillesimeN_1);
  // Year N can always be opened, whichever of the other columns the layout hides.
  XPBitBtnN[1]->setVisible(true);
  XPBitBtnN[2]->setVisible(d.ColonneN1);
  XPBitBtnAvis[0]->setVisible(d.MillesimeN_1);
  XPBitBtnAvis[1]->setVisible(d.MillesimeN);
  // The month row of N-1 can be hidden while its box stays visible. A hidden edit keeps its text,
  // and that count is still read by the calculation and still stored.
  for (QWidget* w : {static_cast<QWidget*>(LabelProratise[0]), static_cast<QWidget*>(EditNbMois[0]), static_cast<QWidget*>(UpDownNbMois[0])})
    w->setVisible(d.AffichageProratiserN_1);
}

// Single path by which months reach the table, from the edits, the spin boxes and the print. Both
// years are written each time, whichever one changed.
void TFrameCETDegrevAct::EnregistrerNbMois() {
  // Only a blank edit is rewritten, so that the screen shows the 0 that is counted for it.
  for (QLineEdit* e : EditNbMois)
    if (Trim(e->text().toStdString()).empty()) e->setText(QStringLiteral("0"));
  // The up-downs follow the months typed: a click goes on from the count shown.
  FChargement = true;
  for (size_t k = 0; k < 2; ++k) UpDownNbMois[k]->setValue(EntierDA(EditNbMois[k]));
  FChargement = false;
  EcrireMoisDegrevAct(EntierDA(EditNbMois[0]), EntierDA(EditNbMois[1]));
  CalculerDegrevement();
}

// Starts the list on the account already shown. On cancel, neither the edit nor the table changes
// and the focus goes back to the button used. Nothing is recomputed after a choice, because the
// calculation takes only the months.
void TFrameCETDegrevAct::ChoisirCompte(bool AnneeN, bool Credit) {
  const size_t k = AnneeN ? 1 : 0;
  QLineEdit* edit = Credit ? EditCompteCredit[k] : EditCompteDebit[k];
  std::string compte = Trim(edit->text().toStdString());
  if (!ChoisirCompteDansListe(RacinesComptesPlafondVA(Credit), compte)) {
    (Credit ? XPBitBtnCompteCredit[k] : XPBitBtnCompteDebit[k])->setFocus();
    return;
  }
  edit->setText(U(compte));
  EcrireCompteDegrevAct(AnneeN, Credit, compte);
}

// An empty message means that generation may go ahead; otherwise the reason stays in
// FMessageVerification. The check uses FEcran as last computed, so FrameEnter or
// CalculerDegrevement must have run before.
bool TFrameCETDegrevAct::VerificationPourGenerationAutomatique() {
  FMessageVerification = VerifierGenerationDegrevAct(FEcran.Disposition, Saisies());
  return FMessageVerification.empty();
}

void TFrameCETDegrevAct::AttenteEcritureSurTraitement() {
  // Dropped first, so that a generation ending in an exception leaves no result from an earlier
  // run.
  FORIGenRetour.reset();
  TOptionsEcritureDegrevAct o;
  o.Ecriture = Ecriture;
  o.GenAuto = FGenAuto;
  // Taken once, so the check and the generation work on the same entries.
  const TSaisiesDegrevAct s = Saisies();
  bool focusDebit = false;
  // This check serves only to place the focus afterwards; it does not prevent the generation call
  // that follows.
  const std::string controle = VerifierGenerationDegrevAct(FEcran.Disposition, s, &focusDebit);
  FORIGenRetour = GenererEcrituresDegrevAct(FEcran, s, o, FMessageVerification);
  // The account button to focus is deduced from the wording of the message: it must contain
  // "compte", and "sur N-1" selects box 0, any other text box 1. Rewording those messages in
  // VerifierGenerationDegrevAct changes the focus. Automatic generation leaves the focus alone.
  if (!controle.empty() && !FGenAuto && controle.find("compte") != std::string::npos) {
    const size_t k = controle.find("sur N-1") != std::string::npos ? 0 : 1;
    (focusDebit ? XPBitBtnCompteDebit[k] : XPBitBtnCompteCredit[k])->setFocus();
  }
}

// To be called after whatever may create or delete entries, since the two buttons do not follow
// the table by themselves.
void TFrameCETDegrevAct::ActualiserBoutons() {
  const bool ecritures = EcrituresDegrevActExistent();
  XPBitBtnVisuEcr->setEnabled(ecritures);
  XPBitBtnSupprEcr->setEnabled(ecritures);
}

void TFrameCETDegrevAct::MenuItemCreationClick() {
  // Ecriture selects between creation (true) and reconciliation (false) for the shared processing.
  // It keeps its value afterwards, so each menu handler sets it before the call.
  Ecriture = true;
  SousAttenteCET("AttenteEcriture", [this] { AttenteEcritureSurTraitement(); });
  ActualiserBoutons();
}

void TFrameCETDegrevAct::MenuItemRapprochementClick() {
  Ecriture = false;
  SousAttenteCET("AttenteEcriture", [this] { AttenteEcritureSurTraitement(); });
  ActualiserBoutons();
}

void TFrameCETDegrevAct::XPBitBtnVisuEcrClick() {
  TListeEntier liste;
  ListerEcrituresDegrevAct(liste);
  // The entries of both references, shown together.
  std::vector<int32_t> codes;
  // Copies the codes into the vector type the viewer takes. The list is not tested for being empty
  // here; the button is enabled only when entries were found at the last refresh.
  for (int i = 0; i < liste.Count(); ++i) codes.push_back(liste.LElements(i));
  VisualiserEcrituresORI(codes);
}

void TFrameCETDegrevAct::XPBitBtnSupprEcrClick() {
  // Any answer other than Yes deletes nothing; the buttons are refreshed in both cases.
  if (KelMessageDlg::Afficher("Confirmez-vous la suppression de l'écriture comptable du dégrèvement d'activité ?", mtConfirmation,
                              mbYesNo) == mrYes)
    SupprimerEcrituresDegrevAct();
  ActualiserBoutons();
}

}  // namespace kel

namespace kel {

void TFrameCETDegrevAct::XPBitBtnEditionClick() {
  // The month edits are stored first, as the print reads the table.
  EnregistrerNbMois();
  // Created after the months are stored and destroyed on return, so a replacement for
  // MontrerEdition must not keep a reference to it.
  TFormCET_EditionDegrevAct e(this);
  MontrerEdition(e);
}

void TFrameCETDegrevAct::XPBitBtnNClick() {
  {
    // The inner block destroys the window before the recalculation starts. The screen is
    // recomputed however the window was closed, as the hook returns no result to test.
    TFormCET_PlafonVAEtab g(this);
    MontrerEtablissements(g, CFEdra, FEcran.Disposition.ColonneMasquer);
  }
  CalculerDegrevement();
}

void TFrameCETDegrevAct::XPBitBtnAvisN_1Click() {
  {
    TFormCET_PlafonVAEtab g(this);
    // Same course as XPBitBtnNClick, but with the notice mode and the notice mask of the layout.
    // Both masks come from FEcran, hence from the last calculation.
    MontrerEtablissements(g, CFEdraAvis, FEcran.Disposition.ColonneMasquerAvis);
  }
  CalculerDegrevement();
}

}  // namespace kel
