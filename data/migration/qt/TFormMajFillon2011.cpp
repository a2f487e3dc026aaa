// The Fillon 2012 offer's dialog (see TFormMajFillon2011.h).
#include "data/migration/qt/TFormMajFillon2011.h"

#include <QHBoxLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {
// Builds the offer's dialog in code and links its list and buttons to a TLogiqueMajFillon2011,
// which does the database work. FormShow connects that object, then fills the list and the texts
// of the edition; it is called by AfficherFeuille before the modal display, or by showEvent when
// the window is shown another way, and FPrete tells the two apart. Closing goes through done,
// which closes the base, and AfficherFeuille frees the object when it ends.
// InstallerDialogueMajFillon2011Qt hooks the dialog to the update step.
QString QTexte(const std::string& Texte) { return QString::fromStdString(Texte); }
}  // namespace

// Only builds the window: no base is opened here, as the path is set later with SetCheminBase. The
// widgets have Qt parents, which delete them, so the raw pointers of the class own nothing.
TFormMajFillon2011::TFormMajFillon2011(QWidget* Parent) : TFicheBDD(Parent) {
  namespace t = textesfillon2011;
  setObjectName("FormMajFillon2011");
  setWindowTitle(QTexte(t::Titre));
  // A dialog border: the window keeps its size.
  setFixedSize(690, 540);
  QFont police = font();
  police.setFamily("Segoe UI");
  setFont(police);

  auto* principal = new QVBoxLayout(this);
  PanelInfo = new QFrame(this);
  PanelInfo->setObjectName("PanelInfo");
  principal->addWidget(PanelInfo, 1);
  auto* info = new QVBoxLayout(PanelInfo);
  info->setContentsMargins(7, 7, 7, 7);

  Label4 = new QLabel(QTexte(t::Module), PanelInfo);
  Label4->setObjectName("Label4");
  Label4->setAlignment(Qt::AlignCenter);
  QFont grande = Label4->font();
  grande.setPixelSize(16);
  Label4->setFont(grande);
  Label4->setWordWrap(true);
  info->addWidget(Label4);
  Label1 = new QLabel(QTexte(t::Decret), PanelInfo);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignCenter);
  QFont minuscule = Label1->font();
  minuscule.setPixelSize(1);
  Label1->setFont(minuscule);
  info->addWidget(Label1);

  PanelAvertissement = new QFrame(PanelInfo);
  PanelAvertissement->setObjectName("PanelAvertissement");
  PanelAvertissement->setFixedHeight(106);
  auto* avertissement = new QVBoxLayout(PanelAvertissement);
  avertissement->setContentsMargins(0, 0, 0, 0);
  Memo1 = new QPlainTextEdit(PanelAvertissement);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  QString texte;
  // The line break goes before each line but the first, so the text has no empty line at its end.
  for (size_t i = 0; i < t::Avertissement.size(); ++i) texte += (i ? "\n" : "") + QTexte(t::Avertissement[i]);
  Memo1->setPlainText(texte);
  QFont gras = Memo1->font();
  gras.setBold(true);
  Memo1->setFont(gras);
  QPalette palette = Memo1->palette();
  palette.setColor(QPalette::Text, Qt::red);
  palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
  Memo1->setPalette(palette);
  for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next()) {
    QTextCursor c(b);
    QTextBlockFormat f = b.blockFormat();
    f.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(f);
  }
  avertissement->addWidget(Memo1);
  info->addWidget(PanelAvertissement);

  GroupBox2 = new QGroupBox(PanelInfo);
  GroupBox2->setObjectName("GroupBox2");
  info->addWidget(GroupBox2, 1);
  auto* groupe = new QVBoxLayout(GroupBox2);
  Label2 = new QLabel(QTexte(t::Salaries), GroupBox2);
  Label3 = new QLabel(QTexte(t::Verifier), GroupBox2);
  Label5 = new QLabel(QTexte(t::Remuneration), GroupBox2);
  Label6 = new QLabel(QTexte(t::Heures), GroupBox2);
  // The first pair spells out its type because the compiler deduces the list's type from it; the
  // other braces then convert to it.
  for (auto [label, nom] : {std::pair<QLabel*, const char*>{Label2, "Label2"}, {Label3, "Label3"}, {Label5, "Label5"},
                            {Label6, "Label6"}}) {
    label->setObjectName(nom);
    label->setWordWrap(true);
    groupe->addWidget(label);
  }
  ListBox = new QListWidget(GroupBox2);
  ListBox->setObjectName("ListBox");
  groupe->addWidget(ListBox, 1);
  XPBitBtnEdition = new QPushButton(QTexte(t::Edition), GroupBox2);
  XPBitBtnEdition->setObjectName("XPBitBtnEdition");
  groupe->addWidget(XPBitBtnEdition, 0, Qt::AlignRight);

  PanelBouton = new QFrame(this);
  PanelBouton->setObjectName("PanelBouton");
  PanelBouton->setFixedHeight(41);
  principal->addWidget(PanelBouton);
  auto* boutons = new QHBoxLayout(PanelBouton);
  XPBitBtnRien = new QPushButton(QTexte(t::Annuler), PanelBouton);
  XPBitBtnRien->setObjectName("XPBitBtnRien");
  XPBitBtnrRecal = new QPushButton(QTexte(t::Recalculer), PanelBouton);
  XPBitBtnrRecal->setObjectName("XPBitBtnrRecal");
  QFont grasBouton = XPBitBtnrRecal->font();
  grasBouton.setBold(true);
  XPBitBtnrRecal->setFont(grasBouton);
  boutons->addWidget(XPBitBtnRien);
  boutons->addStretch(1);
  boutons->addWidget(XPBitBtnrRecal);

  // A provisional title: FormShow replaces it with TitreEdition once the base is connected.
  QRTexte.Titre = "Edition";
  connect(XPBitBtnrRecal, &QPushButton::clicked, this, [this] { XPBitBtnrRecalClick(); });
  connect(XPBitBtnEdition, &QPushButton::clicked, this, [this] { XPBitBtnEditionClick(); });
  connect(XPBitBtnRien, &QPushButton::clicked, this, [this] { reject(); });
  ApresCreation();
}

TFormMajFillon2011::~TFormMajFillon2011() = default;

// Needs the path set beforehand. The window appears only when AProposer agrees; otherwise the
// method returns without connecting.
void TFormMajFillon2011::AfficherFeuille() {
  DBDPaie = std::make_unique<TLogiqueMajFillon2011>(FCheminBase);
  // Runs on each way out, whether nothing is offered, the connection fails or the window closes.
  // The next call then starts with a new logic object, and a later showing by itself isn't
  // mistaken for a prepared one.
  struct TFin {
    TFormMajFillon2011& F;
    ~TFin() {
      F.FPrete = false;
      F.DBDPaie.reset();
    }
  } fin{*this};
  if (!DBDPaie->AProposer()) return;
  // Connected and filled before the window shows: a refused connection goes to the caller with no window left
  // on the screen.
  FormShow();
  // Set before the modal display because that display triggers showEvent, which would otherwise
  // connect and fill the list a second time.
  FPrete = true;
  ExecuterModal(*this);
}

void TFormMajFillon2011::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  if (FPrete) return;
  // Shown by itself: an error is said and the window goes, it never leaves the event handler.
  try {
    FormShow();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    // Queued because the window is still in the middle of being shown: reject runs once control is
    // back in the event loop.
    QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
  }
}

void TFormMajFillon2011::FormShow() {
  // Keeps the object AfficherFeuille has just made. A new one is needed when the window is shown
  // by itself, or when the path has changed since the last one was built.
  if (!DBDPaie || DBDPaie->CheminBase() != FCheminBase) DBDPaie = std::make_unique<TLogiqueMajFillon2011>(FCheminBase);
  // Comes before the list is cleared: if the connection fails, the list and the edition texts keep
  // what they held.
  DBDPaie->Connecter();
  QRTexte.Encadre1 = DBDPaie->Encadre1();
  QRTexte.Encadre2 = DBDPaie->Encadre2();
  QRTexte.Titre = textesfillon2011::TitreEdition;
  ListBox->clear();
  for (const std::string& ligne : DBDPaie->Salaries()) ListBox->addItem(QTexte(ligne));
}

// The recalculation must come before accept, which leads to done and so closes the base.
void TFormMajFillon2011::XPBitBtnrRecalClick() {
  if (DBDPaie) DBDPaie->RecalculerBulletins();
  accept();
}

// The edition takes the rows as the list shows them, in the same order, without reading the base
// again; an empty list is passed on as an empty vector.
void TFormMajFillon2011::XPBitBtnEditionClick() {
  std::vector<std::string> liste;
  for (int i = 0; i < ListBox->count(); ++i) liste.push_back(ListBox->item(i)->text().toStdString());
  QRTexte.Donnees = TLogiqueMajFillon2011::LignesEdition(liste);
  QRTexte.Imprimer();
}

// In Qt both accept and reject end here, so the two closing buttons, Escape and the window's close
// box share this one place for closing the base. The test covers a window closed before any logic
// object was made.
void TFormMajFillon2011::done(int Resultat) {
  if (DBDPaie) DBDPaie->Fermer();
  TFicheBDD::done(Resultat);
}

// Only the path is taken from the step's object: the dialog builds its own from it, so the path
// has to be set before AfficherFeuille.
void InstallerDialogueMajFillon2011Qt() {
  DefinirDialogueMajFillon2011([](TLogiqueMajFillon2011& Logique) {
    // The registry keeps the variable's address until the end of the program.
    static TFormMajFillon2011* fiche = nullptr;
    CreerFiches().CreerFiche(fiche);
    fiche->SetCheminBase(Logique.CheminBase());
    fiche->AfficherFeuille();
  });
}

}  // namespace kel
