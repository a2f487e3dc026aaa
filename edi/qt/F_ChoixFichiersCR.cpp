// The file choice and the portal report dialogs (see F_ChoixFichiersCR.h).
#include "edi/qt/F_ChoixFichiersCR.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "dossier/ReglagesDossier.h"
#include "edi/LectureCRPortails.h"
#include "edi/SuiviEnvoisEDI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// The portal's logo: its name on its colours, drawn here (the product ships no picture of the portals).
QPixmap LogoPortail(bool JeDeclare) {
  // A new pixmap has undefined content, so it is made transparent first; otherwise the corners
  // outside the rounded rectangle could show garbage.
  QPixmap p(140, 40);
  p.fill(Qt::transparent);
  QPainter d(&p);
  d.setRenderHint(QPainter::Antialiasing);
  d.setPen(Qt::NoPen);
  d.setBrush(JeDeclare ? QColor(0, 94, 168) : QColor(230, 110, 20));
  d.drawRoundedRect(QRectF(1, 1, 138, 38), 8, 8);
  QFont f = d.font();
  f.setBold(true);
  f.setPixelSize(18);
  d.setFont(f);
  d.setPen(Qt::white);
  d.drawText(QRectF(0, 0, 140, 40), Qt::AlignCenter, JeDeclare ? "JeDeclare" : "ASPOne");
  return p;
}

QPushButton* BoutonChoix(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(Texte, Parent);
  b->setObjectName(Nom);
  return b;
}

}  // namespace

// ---- The file choice ---------------------------------------------------------------------------------------------

TFormChoixFichierListeCheck::TFormChoixFichierListeCheck(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormChoixFichierListeCheck");
  setWindowTitle("Choix des fichiers");
  // The desktop is only the starting folder; a caller may replace it before Preparer runs.
  CheminRecherche = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
  EditRepertoire = new QLineEdit(this);
  EditRepertoire->setObjectName("EditRepertoire");
  // The folder can't be typed: it changes through the browse button, which also refills the list,
  // so the path shown and the files listed stay in step.
  EditRepertoire->setReadOnly(true);
  BtnRepertoire = BoutonChoix(this, "BtnRepertoire", "...");
  ListeCheck = new QListWidget(this);
  ListeCheck->setObjectName("ListeCheck");
  ListeCheck->setSortingEnabled(true);
  StatusBar = new QLabel(this);
  StatusBar->setObjectName("StatusBar");
  BtnRafraichir = BoutonChoix(this, "BtnRafraichir", "Rafraîchir liste (F5)");
  CheckBoxToutSelectionner = new QCheckBox("Tout sélectionner", this);
  CheckBoxToutSelectionner->setObjectName("CheckBoxToutSelectionner");
  BtnValider = BoutonChoix(this, "BtnValider", "&Valider");
  BtnValider->setDefault(true);
  BtnFermer = BoutonChoix(this, "BtnFermer", "&Fermer");

  connect(BtnRepertoire, &QPushButton::clicked, this, [this] {
    const QString rep = QFileDialog::getExistingDirectory(this, QString(), QString::fromStdString(CheminRecherche),
                                                          QFileDialog::ShowDirsOnly);
    // An empty result means the folder choice was cancelled; folder and list stay as they were.
    if (rep.isEmpty()) return;
    CheminRecherche = rep.toStdString();
    EditRepertoire->setText(rep);
    RemplirListe();
  });
  connect(BtnRafraichir, &QPushButton::clicked, this, [this] { RemplirListe(); });
  connect(CheckBoxToutSelectionner, &QCheckBox::toggled, this, [this](bool Coche) {
    CheckBoxToutSelectionner->setText(Coche ? "Tout désélectionner" : "Tout sélectionner");
    // Blocking the list's signals keeps itemChanged from running for each row, so the count is
    // refreshed once, after the loop.
    const QSignalBlocker b(ListeCheck);
    for (int i = 0; i < ListeCheck->count(); ++i) ListeCheck->item(i)->setCheckState(Coche ? Qt::Checked : Qt::Unchecked);
    MajStatut();
  });
  connect(ListeCheck, &QListWidget::itemChanged, this, [this](QListWidgetItem* Item) {
    // In single selection, ticking B while A is ticked unticks A. Unticking a row is left alone,
    // so having nothing ticked remains possible. The blocker keeps these unticks from entering
    // this handler again.
    if (!MultiSelection && Item->checkState() == Qt::Checked) {
      const QSignalBlocker b(ListeCheck);
      for (int i = 0; i < ListeCheck->count(); ++i)
        if (ListeCheck->item(i) != Item) ListeCheck->item(i)->setCheckState(Qt::Unchecked);
    }
    MajStatut();
  });
  connect(BtnValider, &QPushButton::clicked, this, [this] {
    // The ticked names must be gathered before the dialog closes with success. Nothing requires a
    // tick, so the caller can get true with an empty list.
    Valider();
    accept();
  });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { reject(); });

  auto* haut = new QHBoxLayout;
  haut->addWidget(new QLabel("Répertoire de travail :", this));
  haut->addWidget(EditRepertoire, 1);
  haut->addWidget(BtnRepertoire);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BtnRafraichir);
  boutons->addWidget(CheckBoxToutSelectionner);
  boutons->addStretch();
  boutons->addWidget(BtnValider);
  boutons->addWidget(BtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(haut);
  principal->addWidget(ListeCheck, 1);
  principal->addLayout(boutons);
  principal->addWidget(StatusBar);
  resize(520, 420);
  CollecterControles();
  ApresCreation();
}

// Readies the form for a new showing: the former result is dropped, the folder shown and the list
// reloaded from it. The filters, the folder and the selection mode must therefore be set before
// this call. An empty title keeps the current one.
void TFormChoixFichierListeCheck::Preparer(const std::string& TitreFenetre, const std::string& TexteBoutonValider) {
  ListeFichiers.clear();
  BtnValider->setText(QString::fromStdString(TexteBoutonValider));
  EditRepertoire->setText(QString::fromStdString(CheminRecherche));
  if (!TitreFenetre.empty()) setWindowTitle(QString::fromStdString(TitreFenetre));
  RemplirListe();
  ListeCheck->setFocus();
  // Unticking the box would fire its toggled handler, which walks the list; with signals blocked
  // that handler is skipped, so the caption is reset by hand below.
  const QSignalBlocker b(CheckBoxToutSelectionner);
  CheckBoxToutSelectionner->setChecked(false);
  CheckBoxToutSelectionner->setText("Tout sélectionner");
}

// Reloads the folder's files, all unticked, so a refresh loses the ticks already made. Signals are
// blocked because setting flags and check states would raise itemChanged for each new row; the
// status is brought up to date once at the end.
void TFormChoixFichierListeCheck::RemplirListe() {
  const QSignalBlocker b(ListeCheck);
  ListeCheck->clear();
  for (const std::string& f : FichiersAChoisir(CheminRecherche, FiltreFichier, ExclusionFichier)) {
    auto* item = new QListWidgetItem(QString::fromStdString(f), ListeCheck);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The state has to be set explicitly: Qt draws no check box for an item that has no check
    // state, even when it is flagged as checkable.
    item->setCheckState(Qt::Unchecked);
  }
  MajStatut();
}

void TFormChoixFichierListeCheck::MajStatut() {
  int coches = 0;
  // Each comparison adds 0 or 1. With five files and two ticked the text reads "5 fichier(s) (2
  // sélectionné(s))"; with none ticked, only "5 fichier(s)".
  for (int i = 0; i < ListeCheck->count(); ++i) coches += ListeCheck->item(i)->checkState() == Qt::Checked;
  StatusBar->setText(QString::fromStdString(coches == 0 ? Format("%d fichier(s)", ListeCheck->count())
                                                        : Format("%d fichier(s) (%d sélectionné(s))", ListeCheck->count(), coches)));
}

bool TFormChoixFichierListeCheck::Executer() { return ExecuterModal(*this) == mrOk; }

// Takes the folder back from the read-only field and rebuilds the result from the ticked rows, in
// the list's sorted order. The names are those FichiersAChoisir gave, without the folder being
// added here.
void TFormChoixFichierListeCheck::Valider() {
  CheminRecherche = EditRepertoire->text().toStdString();
  ListeFichiers.clear();
  for (int i = 0; i < ListeCheck->count(); ++i)
    if (ListeCheck->item(i)->checkState() == Qt::Checked) ListeFichiers.push_back(ListeCheck->item(i)->text().toStdString());
}

void TFormChoixFichierListeCheck::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_F5) {
    // F5 does the same as the refresh button and stops here; other keys go on to the base form.
    RemplirListe();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

TChoixFichierListeCheck::TChoixFichierListeCheck() : FForm(std::make_unique<TFormChoixFichierListeCheck>()) {
  // The form's default folder is copied out so that a caller who sets none still searches the
  // desktop, since Executer copies this value back into the form.
  CheminRecherche = FForm->CheminRecherche;
}

TChoixFichierListeCheck::~TChoixFichierListeCheck() = default;

// Copies the caller's settings into the form before Preparer, which lists the files with them. The
// folder chosen by the user is kept for the next call only on validation; after a cancel the list
// of files is empty and the former folder stands.
bool TChoixFichierListeCheck::Executer() {
  FForm->FiltreFichier = FiltreFichier;
  FForm->ExclusionFichier = ExclusionFichier;
  FForm->CheminRecherche = CheminRecherche;
  FForm->MultiSelection = MultiSelection;
  FForm->Preparer(TitreFenetre, TexteBoutonValider);
  const bool valide = FForm->Executer();
  if (valide) CheminRecherche = FForm->CheminRecherche;
  else FForm->ListeFichiers.clear();
  return valide;
}

// ---- The portal report dialog ----------------------------------------------------------------------------------

std::function<void(const TDemandeLectureCRWS&)> TFormLectureCRWSJDC::LireRapports = [](const TDemandeLectureCRWS& d) {
  TAttente attente;
  attente.SetTexte("Récupération des messages sur le Web Service...");
  // The request is captured by reference, which holds because the wait window is local to this
  // call and is run before it returns.
  attente.SurTraitement = [&d](TAttente* Sender) {
    TAttenteLCR suivi;
    // Without a sender the progress callbacks stay unset, and the reading goes ahead with no
    // display to update.
    if (Sender) {
      suivi.Message = [Sender](const std::string& t) { Sender->SetTexte(t); };
      suivi.Maximum = [Sender](int32_t n) { Sender->SetValeurMax(n); };
      suivi.Position = [Sender](int32_t n) { Sender->SetPosition(n); };
      Sender->SetValeurMax(0);
    }
    // The two portals don't take the same request: JeDeclare receives the editor, the software,
    // the document kinds and the choice between unread and all reports, while ASPOne receives only
    // the dates.
    if (d.JeDeclare) {
      TWSJDCLectureCR lecteur(d.NomEditeur, d.NomLogiciel, false, tAWsAUTO, d.UtilJDCDosCompta);
      const bool paie = AppliEnCours().count(aPaie) > 0;
      // The kinds asked for follow the running application: payroll asks for its social
      // declarations, any other for the tax and payment ones.
      const TListeTypeGenerationEDI kinds =
          paie ? TListeTypeGenerationEDI{tgeDUCS, tgeDADSU, tgeDNA, tgeMUTUELLE, tgeDSN}
               : TListeTypeGenerationEDI{tgeEDITDFC, tgeEDITVA, tgeEDIPAYE, tgeEDIPART};
      lecteur.LectureCR(d.Debut, d.Fin, d.NonRecuperes ? tsNonRecuperer : tsRecuperer, &suivi, true, kinds, trACSARS,
                        false, false, false);
    } else {
      TWSASPOneLectureCR(false).LectureCR(d.Debut, d.Fin, &suivi);
    }
  };
  attente.Executer();
};

TFormLectureCRWSJDC::TFormLectureCRWSJDC(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormLectureCRWSJDC");
  setWindowTitle("Comptes-rendus par WebService ");
  LabelLogo = new QLabel(this);
  LabelLogo->setObjectName("LabelLogo");
  auto* type = new QGroupBox(" Type de lecture ", this);
  GroupBoxTypeLecture = type;
  RadioNonRecuperes = new QRadioButton("Non récupérés", type);
  RadioTous = new QRadioButton("Tous", type);
  auto* vt = new QVBoxLayout(type);
  vt->addWidget(RadioNonRecuperes);
  vt->addWidget(RadioTous);
  auto* periode = new QGroupBox(" Période de lecture ", this);
  EditDateDebut = new QLineEdit(periode);
  EditDateDebut->setObjectName("EditDateDebut");
  EditDateFin = new QLineEdit(periode);
  EditDateFin->setObjectName("EditDateFin");
  // In a Qt mask, 9 requires a digit and 0 merely permits one, so day and month need both digits.
  // Blanks show as "_".
  for (QLineEdit* e : {EditDateDebut, EditDateFin}) e->setInputMask("99/99/0000;_");
  auto* vp = new QHBoxLayout(periode);
  vp->addWidget(new QLabel("Date début :", periode));
  vp->addWidget(EditDateDebut);
  vp->addWidget(new QLabel("Date fin :", periode));
  vp->addWidget(EditDateFin);
  BtnLecture = BoutonChoix(this, "BtnLecture", "&Lecture");
  BtnLecture->setDefault(true);
  BtnAnnuler = BoutonChoix(this, "BtnAnnuler", "A&nnuler");
  connect(BtnLecture, &QPushButton::clicked, this, [this] {
    // The dialog closes only if the reading was launched; after a refused period it stays open for
    // correction.
    if (LectureClick()) accept();
  });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BtnLecture);
  boutons->addWidget(BtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(LabelLogo);
  principal->addWidget(type);
  principal->addWidget(periode);
  principal->addLayout(boutons);
  CollecterControles();
  ApresCreation();
}

void TFormLectureCRWSJDC::Preparer(TDateTime Jour) {
  // A zero day means today. The floor drops the time of day, so both bounds are computed from a
  // whole day.
  const TDateTime jour = std::floor(Jour != 0 ? Jour : Now());
  RadioNonRecuperes->setChecked(true);
  EditDateFin->setText(QString::fromStdString(DateToStr(jour)));
  EditDateDebut->setText(QString::fromStdString(DateToStr(DebutPeriodeLectureCR(jour))));
  // The portal is looked up at each preparation and kept, so LectureClick queries the one whose
  // logo is shown. For ASPOne the reading-type group is hidden, as that reading makes no use of
  // it.
  FJeDeclare = CabinetUtiliseJDC();
  LabelLogo->setPixmap(LogoPortail(FJeDeclare));
  LabelLogo->setAccessibleName(FJeDeclare ? "JeDeclare" : "ASPOne");
  GroupBoxTypeLecture->setVisible(FJeDeclare);
}

void TFormLectureCRWSJDC::AfficherFeuille() {
  Preparer();
  ExecuterModal(*this);
}

bool TFormLectureCRWSJDC::LectureClick() {
  TDemandeLectureCRWS d;
  d.Debut = StrToDate(EditDateDebut->text().toStdString());
  d.Fin = StrToDate(EditDateFin->text().toStdString());
  // Only a start after the end is refused; equal dates pass and ask for a single day. On refusal
  // nothing is read, and the focus returns to the start date.
  if (d.Debut > d.Fin) {
    AfficherMessage("La date de début est supérieure à la date de fin !", mtWarning, mbOKSeul);
    EditDateDebut->setFocus();
    return false;
  }
  d.JeDeclare = FJeDeclare;
  d.NonRecuperes = RadioNonRecuperes->isChecked();
  d.NomEditeur = FNomEditeur;
  d.NomLogiciel = FNomLogiciel;
  d.UtilJDCDosCompta = FUtilJDCDosCompta;
  // The reading runs while this dialog is still open, since the caller accepts it only after true
  // is returned.
  LireRapports(d);
  return true;
}

}  // namespace kel
