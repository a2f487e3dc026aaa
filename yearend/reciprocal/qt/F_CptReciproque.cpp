// The reciprocal accounts window (see F_CptReciproque.h).
#include "yearend/reciprocal/qt/F_CptReciproque.h"

#include "ui/qt/editeur/BarreMiseEnPage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <functional>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/SVGIconImageCollection.h"
#include "yearend/framework/qt/ApercuEdition.h"
#include "yearend/framework/qt/ColonneAjustee.h"
#include "yearend/ori/AppelORI.h"
#include "reports/ui/U_EditionTableau.h"
#include "yearend/reciprocal/DossierParallele.h"
#include "yearend/reciprocal/EditionComparaison.h"
#include "revision/qt/F_NotesCompte.h"
#include "yearend/stocks/qt/F_CRCommentaire.h"

namespace kel {

namespace {

// Runs the window that compares accounts of the open dossier with accounts of other dossiers,
// together with its print, dossier choice, copy and note dialogs. The main form owns one
// TComparaisonComptes, whose Lignes are the working data, and one TPointageEcritures built on it;
// grid row n shows Lignes[n]. An edit changes a line, posts it and redraws its row, with
// FChargement raised so that drawing is not taken for typing. The first tab edits the lines, the
// second loads both ledgers of the current one for ticking, and pending ticks are settled before
// the line is left. Closing writes the lines back.
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
QString Q(const std::string& S) { return QString::fromStdString(S); }
QString Mt(Currency C) { return Q(KELFormater::Nombre(C, ktcMonnetaire)); }
void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }
bool Confirmer(const std::string& Message) { return KelMessageDlg::Afficher(Message, mtConfirmation, mbYesNo) == mrYes; }
// Cells are read-only from the start. A column meant for typing has to put the edit flag back
// itself, as AfficherLigne does for the account number.
QTableWidgetItem* Cellule(const QString& Texte, bool Montant) {
  auto* i = new QTableWidgetItem(Texte);
  i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  if (Montant) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return i;
}
// Both ledger lists share this layout, and other methods address its columns by number: 3 is the
// label that takes the spare width, 6 the tick and 7 the running balance. Moving a column means
// changing those places too.
QTableWidget* GrilleEcritures(QWidget* Parent, const char* Nom) {
  auto* g = new QTableWidget(0, 8, Parent);
  g->setObjectName(Nom);
  g->setHorizontalHeaderLabels({"Date", "Jnl.", "Pièce", "Libellé", "Débit", "Crédit", "P.", "Solde cumulé"});
  // The running balance, shown when "Afficher le solde cumulé des écritures" is ticked.
  g->setColumnWidth(7, 80);
  g->setColumnHidden(7, true);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  SurRedimensionnement(g, [g] { AjusterColonne(g, 3, 55, 50); });
  return g;
}
// The chooser of a code over a query's rows; empty when cancelled.
std::string Choisir(TKELQuery& Requete, const std::string& Actuel, const std::string& Titre, const std::string& Champ,
                    const TTitresColonnes& Titres) {
  // This edit is never shown. It carries the current code into the chooser and the chosen one back
  // out.
  QLineEdit edit;
  edit.setText(Q(Actuel));
  if (!ChoisirCodeDansEdit(Requete, edit, Titre, Champ, ecNormal, 0, Titres)) return {};
  return Trim(edit.text().toStdString());
}

// The comparison grid's cells, with a black rule under the last line of each lot.
class TDelegueLots : public QStyledItemDelegate {
public:
  TDelegueLots(std::function<bool(int)> FinDeLot, QObject* Parent) : QStyledItemDelegate(Parent), FFinDeLot(std::move(FinDeLot)) {}
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The normal cell is painted first, since its background would otherwise cover the rule.
    QStyledItemDelegate::paint(Painter, Option, Index);
    if (!FFinDeLot(Index.row())) return;
    Painter->save();
    Painter->setPen(QPen(Qt::black, 1));
    Painter->drawLine(Option.rect.bottomLeft(), Option.rect.bottomRight());
    Painter->restore();
  }

private:
  std::function<bool(int)> FFinDeLot;
};

// A flag cell drawn as the theme's icon of that name ("Commun\\" and the name, or the bare name), else the style's;
// the name is kept in the cell (role UserRole + 2). A cleared flag leaves the cell empty.
QTableWidgetItem* Marque(bool Vrai, const std::string& Nom, QStyle::StandardPixmap Standard, const QWidget& Grille) {
  QTableWidgetItem* i = Cellule(QString(), false);
  if (!Vrai) return i;
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  int indice = icones.IndiceDe("Commun\\" + Nom);
  if (indice < 0) indice = icones.IndiceDe(Nom);
  i->setIcon(indice >= 0 ? QIcon(QPixmap::fromImage(icones.Rendre(indice, 16, 16))) : Grille.style()->standardIcon(Standard));
  i->setData(Qt::UserRole + 2, Q(Nom));
  return i;
}

// The legend of the ledger lists.
const QColor CouleurEcrituresNM1(173, 211, 255), CouleurEcrituresNP1(255, 255, 128);

// The work in the wait window "Patientez" with its text; a failure is said there, then raises the silent abort.
void Attendre(const std::string& Nom, const std::string& Texte, const std::function<void()>& Travail) {
  TAttente attente(Nom);
  attente.SetTitre("Patientez");
  attente.SetTexte(Texte);
  // Travail is captured by reference and callers use its result on the next line, so the work has
  // to be finished when Executer returns.
  attente.SurTraitement = [&Travail](TAttente*) { Travail(); };
  attente.Executer();
}

// A command of the window: a failure (a parallel dossier that cannot be opened, a store error) is shown as an error
// and the window stays as it was.
template <class F>
auto Protege(F Commande) {
  // The command is copied into the returned function, so a connection can keep it after the
  // constructor ends. Qt doesn't support exceptions leaving a slot, which is why nothing derived
  // from std::exception may pass. EAbort is caught first so that a failure already announced isn't
  // shown a second time.
  return [Commande]() {
    try {
      Commande();
    } catch (const EAbort&) {
      // Said already (the wait window).
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  };
}

}  // namespace

// Lot and Ligne restrict the print and are fixed for the life of the dialog; -1 means no
// restriction. The three boxes only choose what is added to the comparison lines.
TFormCREditionCptReciproque::TFormCREditionCptReciproque(TComparaisonComptes& Comparaison, int32_t Lot, int32_t Ligne, QWidget* Parent)
    : TKELForm(Parent), FComparaison(Comparaison), FLot(Lot), FLigne(Ligne) {
  setObjectName("FormCREditionCptReciproque");
  setWindowTitle(QStringLiteral("Edition de la réciprocité des comptes"));
  auto* colonne = new QVBoxLayout(this);
  auto* groupe = new QGroupBox(QStringLiteral("Options d'édition "), this);
  auto* cg = new QVBoxLayout(groupe);
  CaseDetail = new QCheckBox(QStringLiteral("Afficher le détail des écritures"), groupe);
  CaseCommentaires = new QCheckBox(QStringLiteral("Afficher les commentaires des lignes de comparaison"), groupe);
  CaseNotes = new QCheckBox(QStringLiteral("Afficher les notes du compte"), groupe);
  for (QCheckBox* c : {CaseDetail, CaseCommentaires, CaseNotes}) cg->addWidget(c);
  colonne->addWidget(groupe);
  auto* boutons = new QHBoxLayout();
  BtnApercu = new QPushButton(QStringLiteral("&Aperçu"), this);
  BoutonImprimer = new TBoutonImprimer(this);
  BoutonImprimer->setObjectName("BoutonImprimer");
  BoutonImprimer->setText(QStringLiteral("&Imprimer..."));
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  boutons->addStretch();
  boutons->addWidget(BtnApercu);
  boutons->addWidget(BoutonImprimer);
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);
  connect(BtnApercu, &QPushButton::clicked, this, [this] { Apercu(); });
  // The button prints a report: one stands ready, the options lay out the real one once the print is accepted.
  FRapport = CreerEditionTableau(TEditionTableau());
  BoutonImprimer->QuickReport = FRapport.get();
  // Called when the button is about to print: leaving Imprimer false cancels the print. The
  // options are checked first, so the slow reading of the ledgers starts only for a print that
  // will take place.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer& Bouton, bool& Imprimer) {
    TOptionsEditionComparaison o;
    Imprimer = Options(o);
    if (!Imprimer) return;
    TEditionTableau edition;
    Attendre("AttenteEditions", "Chargement des éditions...", [&] { edition = EditionComparaison(FComparaison, o); });
    FRapport = CreerEditionTableau(edition);
    // The assignment just above destroyed the report the button was pointing to, so the pointer
    // has to be renewed at once.
    Bouton.QuickReport = FRapport.get();
  };
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

TFormCREditionCptReciproque::~TFormCREditionCptReciproque() = default;

// Reads the boxes into O and checks that the print may run. A refusal is shown here, so callers
// simply stop on false.
bool TFormCREditionCptReciproque::Options(TOptionsEditionComparaison& O) const {
  O.Lot = FLot;
  O.Ligne = FLigne;
  O.Detail = CaseDetail->isChecked();
  O.Commentaires = CaseCommentaires->isChecked();
  O.Notes = CaseNotes->isChecked();
  const std::string refus = RefusEditionComparaison(FComparaison, O);
  if (refus.empty()) return true;
  Avertir(refus);
  return false;
}

bool TFormCREditionCptReciproque::Apercu() {
  TOptionsEditionComparaison o;
  if (!Options(o)) return false;
  TEditionTableau edition;
  // Both ledgers of every working line are read for the print under its wait window.
  Attendre("AttenteEditions", "Chargement des éditions...", [&] { edition = EditionComparaison(FComparaison, o); });
  ApercuEditionTableau(this, "RCRQ", edition);
  return true;
}

// Builds the dossier chooser. Each change of the search text or of a box queries the list again
// through Filtrer, and a double click accepts like the button.
TFormCRChoixDossierPara::TFormCRChoixDossierPara(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormCRChoixDossierPara");
  setWindowTitle(QStringLiteral("Sélection du dossier parallèle"));
  auto* colonne = new QVBoxLayout(this);
  Grille = new QTableWidget(0, 2, this);
  Grille->setHorizontalHeaderLabels({"Code dossier", "Raison sociale"});
  Grille->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  colonne->addWidget(Grille);
  colonne->addWidget(new QLabel(QStringLiteral("Recherche dossier"), this));
  EditRecherche = new QLineEdit(this);
  colonne->addWidget(EditRecherche);
  CaseTous = new QCheckBox(QStringLiteral("Afficher tous les dossiers"), this);
  CaseContient = new QCheckBox(QStringLiteral("La raison sociale contient le texte saisi"), this);
  colonne->addWidget(CaseTous);
  colonne->addWidget(CaseContient);
  auto* boutons = new QHBoxLayout();
  BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
  BtnAnnuler = new QPushButton(QStringLiteral("A&nnuler"), this);
  boutons->addStretch();
  boutons->addWidget(BtnOk);
  boutons->addWidget(BtnAnnuler);
  colonne->addLayout(boutons);
  // Enter, in the grid as in the search box, accepts as "&Ok" does.
  BtnOk->setDefault(true);
  connect(BtnOk, &QPushButton::clicked, this, [this] { Accepter(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { Accepter(); });
  connect(EditRecherche, &QLineEdit::textChanged, this, [this] { Filtrer(); });
  connect(CaseTous, &QCheckBox::toggled, this, [this] { Filtrer(); });
  connect(CaseContient, &QCheckBox::toggled, this, [this] { Filtrer(); });
}

// Resets the chooser for a firm and a search text, an empty firm standing for the current one.
// False means that no dossier is on offer, and the caller then doesn't open the window.
bool TFormCRChoixDossierPara::Preparer(const std::string& Cabinet, const std::string& Recherche) {
  FCabinet = Cabinet.empty() ? CodeCabinetEnCours() : Cabinet;
  Resultat.clear();
  {
    // Without the blockers each setter would run Filtrer with the controls half reset. The list is
    // built once, below, when all three are in place.
    const QSignalBlocker b1(CaseTous), b2(CaseContient), b3(EditRecherche);
    CaseTous->setChecked(false);
    CaseContient->setChecked(false);
    EditRecherche->setText(Q(Recherche));
  }
  Filtrer();
  return Grille->rowCount() > 0;
}

// The text serves in two ways. With the "contient" box ticked it is passed on as a name filter;
// otherwise the whole list is shown and the text only moves the cursor.
void TFormCRChoixDossierPara::Filtrer() {
  const std::string texte = Trim(EditRecherche->text().toStdString());
  const std::vector<TDossierOffert> dossiers =
      DossiersParallelesOfferts(CodeCollaborateur(), FCabinet, CaseTous->isChecked(), CaseContient->isChecked() ? texte : std::string());
  Grille->setRowCount(0);
  // The first row is the default, and -1 stands for an empty list, where no cell can be made
  // current.
  int courante = dossiers.empty() ? -1 : 0;
  // Both sides are compared in capitals, so typing "du" finds a code such as DU12.
  const QString debut = Q(texte).toUpper();
  for (const TDossierOffert& d : dossiers) {
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    Grille->setItem(r, 0, Cellule(Q(d.Code), false));
    Grille->setItem(r, 1, Cellule(Q(d.RSDOS), false));
  }
  // Without the name filter the text moves to the first code beginning with it.
  if (!CaseContient->isChecked() && !debut.isEmpty())
    for (int r = 0; r < Grille->rowCount(); ++r)
      if (Grille->item(r, 0)->text().toUpper().startsWith(debut)) {
        courante = r;
        break;
      }
  if (courante >= 0) Grille->setCurrentCell(courante, 0);
}

// False leaves the dialog open, either because no row is current or because the chosen dossier was
// refused with its reason shown.
bool TFormCRChoixDossierPara::Accepter() {
  const int r = Grille->currentRow();
  if (r < 0 || Grille->item(r, 0) == nullptr) return false;
  const std::string code = Grille->item(r, 0)->text().toStdString();
  const std::string refus = RefusDossierChoisi(FCabinet, code);
  if (!refus.empty()) {
    Avertir(refus);
    return false;
  }
  // The result is filled before the dialog closes because AfficherFeuille returns it as soon as
  // the modal run ends.
  Resultat = code;
  done(QDialog::Accepted);
  return true;
}

// The first two parameters are not used. An empty result means that no dossier was on offer or
// that the choice was cancelled, since Preparer cleared Resultat and only Accepter fills it.
std::string TFormCRChoixDossierPara::AfficherFeuille(int, const std::string&, const std::string& Recherche, const std::string& Cabinet) {
  if (!Preparer(Cabinet, Recherche)) {
    Avertir("il n'existe aucun dossier autorisé pour votre profil collaborateur");
    return {};
  }
  Grille->setFocus();
  ExecuterModal(*this);
  return Resultat;
}

// Builds the copy dialog from the lines in memory, so a dossier just added and not yet written
// back is already offered as a source. Lot is handed on unchanged to the copy.
TFormCRCopieCompar::TFormCRCopieCompar(TComparaisonComptes& Comparaison, int32_t Lot, QWidget* Parent)
    : TKELForm(Parent), FComparaison(Comparaison), FLot(Lot) {
  setObjectName("FormCRCopieCompar");
  setWindowTitle(QStringLiteral("Copie de lignes de comparaison"));
  auto* colonne = new QVBoxLayout(this);
  colonne->addWidget(new QLabel(QStringLiteral("Copie des lignes de comparaison d'un dossier pour un autre dossier."), this));
  colonne->addWidget(new QLabel(QStringLiteral("La longueur des comptes doit être identique sur les deux dossiers."), this));
  colonne->addWidget(new QLabel(QStringLiteral("Dossier parallèle source "), this));
  ComboSource = new QComboBox(this);
  colonne->addWidget(ComboSource);
  colonne->addWidget(new QLabel(QStringLiteral("Cabinet parallèle destinataire"), this));
  ComboCabinet = new QComboBox(this);
  colonne->addWidget(ComboCabinet);
  colonne->addWidget(new QLabel(QStringLiteral("Dossier parallèle destinataire "), this));
  auto* dest = new QHBoxLayout();
  EditDestination = new QLineEdit(this);
  EditDestination->setReadOnly(true);
  BtnDestination = new QPushButton(QStringLiteral("..."), this);
  dest->addWidget(EditDestination);
  dest->addWidget(BtnDestination);
  colonne->addLayout(dest);
  auto* boutons = new QHBoxLayout();
  BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
  BtnAnnuler = new QPushButton(QStringLiteral("A&nnuler"), this);
  boutons->addStretch();
  boutons->addWidget(BtnOk);
  boutons->addWidget(BtnAnnuler);
  colonne->addLayout(boutons);
  std::vector<std::string> sources;
  // Each parallel dossier is offered once, in the order of the lines: lines on A, B, A give the
  // choices A and B.
  for (const TLigneComparaison& l : Comparaison.Lignes)
    if (!l.DosPara.empty() && std::find(sources.begin(), sources.end(), l.DosPara) == sources.end()) sources.push_back(l.DosPara);
  for (const std::string& d : sources) ComboSource->addItem(Q(d));
  // Nothing is preselected, so the user has to name the source. Valider relies on -1 to detect a
  // missing choice.
  ComboSource->setCurrentIndex(-1);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT CAB_CODE FROM CABINET ORDER BY CAB_CODE");
  for (q->First(); !q->Eof(); q->Next()) ComboCabinet->addItem(Q(Trim(q->FieldByName("CAB_CODE").AsString())));
  ComboCabinet->setCurrentIndex(ComboCabinet->findText(Q(CodeCabinetEnCours())));
  // A dossier is chosen within a firm, so a destination picked under the previous firm no longer
  // holds once the firm changes.
  connect(ComboCabinet, &QComboBox::currentIndexChanged, this, [this] { EditDestination->clear(); });
  connect(BtnDestination, &QPushButton::clicked, this, &TFormCRCopieCompar::ChoisirDestination);
  connect(BtnOk, &QPushButton::clicked, this, &TFormCRCopieCompar::Valider);
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TFormCRCopieCompar::ChoisirDestination() {
  TFormCRChoixDossierPara choix(this);
  // The present destination goes in as the search text, so the chooser opens on it. A cancel
  // returns an empty text and leaves the field as it was.
  const std::string choisi = choix.AfficherFeuille(0, "", EditDestination->text().toStdString(), ComboCabinet->currentText().toStdString());
  if (!choisi.empty()) EditDestination->setText(Q(choisi));
}

void TFormCRCopieCompar::Valider() {
  if (ComboSource->currentIndex() < 0) {
    Avertir("Vous devez sélectionner un dossier source !");
    ComboSource->setFocus();
    return;
  }
  if (EditDestination->text().trimmed().isEmpty()) {
    Avertir("Vous devez sélectionner un dossier de destination !");
    BtnDestination->setFocus();
    return;
  }
  // When the copy returns false the dialog stays open, so that another source or destination can
  // be tried.
  if (!FComparaison.CopierLignesComparaison(ComboSource->currentText().toStdString(), ComboCabinet->currentText().toStdString(),
                                            EditDestination->text().trimmed().toStdString(), FLot))
    return;
  // The caller reads this flag after the modal run to know whether its grid has to be redrawn.
  Copie = true;
  done(QDialog::Accepted);
}

TFormCRNoteCptPara::TFormCRNoteCptPara(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormCRNoteCptPara");
  auto* colonne = new QVBoxLayout(this);
  Memo = new QPlainTextEdit(this);
  colonne->addWidget(Memo);
  auto* boutons = new QHBoxLayout();
  BtnValider = new QPushButton(QStringLiteral("&Valider"), this);
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  boutons->addStretch();
  boutons->addWidget(BtnValider);
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);
  connect(BtnValider, &QPushButton::clicked, this, &TFormCRNoteCptPara::Valider);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// Must run before Valider, which writes to the account stored here. The memo starts empty at each
// opening.
void TFormCRNoteCptPara::Preparer(const std::string& DossCode, const std::string& NumCpt) {
  FCompte = NumCpt;
  Ecrite = false;
  Memo->clear();
  setWindowTitle(Q(Format("Note du compte %s du dossier %s", NumCpt.c_str(), DossCode.c_str())));
}

void TFormCRNoteCptPara::AfficherFeuille(const std::string& DossCode, const std::string& NumCpt) {
  Preparer(DossCode, NumCpt);
  ExecuterModal(*this);
}

void TFormCRNoteCptPara::Valider() {
  // The memo separates lines with a single line feed, while the note is written with carriage
  // return and line feed. The call receives only the account and the text, no dossier:
  // NotesComptePara goes through DemanderNoteCompteParallele before it opens this dialog.
  Ecrite = TComparaisonComptes::EcrireNoteCompteParallele(FCompte, Memo->toPlainText().replace('\n', QStringLiteral("\r\n")).toStdString());
  done(QDialog::Accepted);
}

// Builds both tabs, the lower buttons and the context menu, then connects them. Commands that
// touch the store go through Protege, so a failure ends in a message and the window stays open. No
// data is read here: Preparer does that.
TFormCptReciproque::TFormCptReciproque(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormCptReciproque");
  FComparaison = std::make_unique<TComparaisonComptes>();
  // FPointage keeps a reference to the comparison, which therefore has to be created first and
  // outlive it.
  FPointage = std::make_unique<TPointageEcritures>(*FComparaison);
  auto* colonne = new QVBoxLayout(this);
  Onglets = new QTabWidget(this);
  colonne->addWidget(Onglets);

  auto* balance = new QWidget(Onglets);
  auto* cb = new QVBoxLayout(balance);
  Grille = new QTableWidget(0, NbColonnes, balance);
  Grille->setObjectName("GrilleComparaisons");
  Grille->setHorizontalHeaderLabels({"Code Dossier", "N° de compte (F6)", "Intitulé", "Nt", "Solde", "Cabinet", "Dossier parallèle", "N° de compte",
                                     "Intitulé", "Nt", "Solde période", "Écart", "C."});
  // The two labels share equally what the other columns leave, less 35 pixels.
  SurRedimensionnement(Grille, [this] {
    // Hidden columns take no room and are not counted. In a grid 1000 wide whose other columns
    // take 565, each label gets (1000 - 565 - 35) / 2 = 200.
    int autres = 0;
    for (int c = 0; c < Grille->columnCount(); ++c)
      if (c != colLib && c != colLibPara && !Grille->isColumnHidden(c)) autres += Grille->columnWidth(c);
    // In a narrow window the remainder can be negative, hence the floor at 0.
    const int libelle = std::max(0, (Grille->width() - autres - 35) / 2);
    Grille->setColumnWidth(colLib, libelle);
    Grille->setColumnWidth(colLibPara, libelle);
  });
  // The filter lets Touche see the keys before the grid acts on them.
  Grille->installEventFilter(this);
  // Lines are in lot order: a lot ends where the next line's lot differs.
  Grille->setItemDelegate(new TDelegueLots(
      [this](int Ligne) {
        const auto& lignes = FComparaison->Lignes;
        const size_t l = static_cast<size_t>(Ligne);
        // The row is checked against Lignes because the two are brought level only by
        // AfficherLignes. The last line of the list also closes its lot.
        return Ligne >= 0 && l < lignes.size() && (l + 1 == lignes.size() || lignes[l + 1].Lot != lignes[l].Lot);
      },
      Grille));
  cb->addWidget(Grille);
  auto* ecarts = new QHBoxLayout();
  ecarts->addWidget(new QLabel(QStringLiteral("Ecart Total :"), balance));
  ecarts->addWidget(LabelEcartTotal = new QLabel(balance));
  ecarts->addWidget(new QLabel(QStringLiteral("Ecart compte :"), balance));
  ecarts->addWidget(LabelEcartCompte = new QLabel(balance));
  ecarts->addWidget(LabelLibEcartCompte = new QLabel(balance));
  AideEcartCompte = new QLabel(balance);
  AideEcartCompte->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(16, 16));
  AideEcartCompte->setToolTip(QString::fromUtf8(
      "Ecart compte : écart cumulé lorsqu'il y a une réciprocité entre un compte du dossier en cours et plusieurs comptes du dossier parallèle.\r\n"
      "Solde du compte sélectionné dans le dossier en cours + solde(s) du ou des compte(s) du ou des dossier(s) parallèle(s)"));
  ecarts->addWidget(AideEcartCompte);
  ecarts->addStretch();
  ImageAide = new QLabel(balance);
  ImageAide->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
  ImageAide->setToolTip(QString::fromUtf8(
      "Information\r\n"
      "Onglet Balance :\r\nTabulation : Permet de passer d'une zone à l'autre.\r\n\"+\" : Ajoute une nouvelle ligne de comparaison dans un lot.\r\n"
      "Ctrl + + : Ajoute un nouveau lot.\r\nBarre espace : Ouvre la fenêtre de sélection du dossier parallèle (si positionné dans la cellule).\r\n"
      "Barre espace : Ouvre la fenêtre de sélection du compte pour le dossier parallèle (si positionné dans la cellule).\r\n"
      "F7 : Permet la duplication du code dossier parallèle.\r\nEchap : Demande la fermeture de la fenêtre.\r\n\r\n"
      "Onglet Grand-livre :\r\nBarre espace : Permet de pointer une écriture.\r\n"
      "Echap : Positionne sur l'onglet Balance Echap à nouveau demande la fermeture de la fenêtre."));
  ecarts->addWidget(ImageAide);
  cb->addLayout(ecarts);
  auto* bb = new QHBoxLayout();
  BtnSupprimer = new QPushButton(QStringLiteral("&Supprimer"), balance);
  BtnToutSupprimer = new QPushButton(QStringLiteral("&Tout supprimer..."), balance);
  BtnCommentaire = new QPushButton(QStringLiteral("Co&mmentaire..."), balance);
  BtnAjouterLigne = new QPushButton(QStringLiteral("Ligne de comparaison"), balance);
  BtnNouveauLot = new QPushButton(QStringLiteral("Nouveau lot"), balance);
  BtnCopier = new QPushButton(QStringLiteral("Copier des lignes de comparaison..."), balance);
  BtnNotes = new QPushButton(QStringLiteral("Notes du compte..."), balance);
  BtnNotesPara = new QPushButton(QStringLiteral("Notes du compte parallèle..."), balance);
  // "&Ajouter" and "Notes de compte" are list buttons: their entries run the commands, each followed by its state.
  BtnAjouter = new QPushButton(QStringLiteral("&Ajouter"), balance);
  BtnAjouter->setObjectName("BtnAjouter");
  BtnNotesCompte = new QPushButton(QStringLiteral("Notes de compte"), balance);
  BtnNotesCompte->setObjectName("BtnNotesCompte");
  // The command buttons stay alive but hidden: each menu entry clicks its button, so the
  // connections and the enabled state are kept in one place, the button.
  const auto liste = [](QPushButton* Bouton, std::initializer_list<QPushButton*> Commandes) {
    auto* menu = new QMenu(Bouton);
    for (QPushButton* c : Commandes) {
      QAction* a = menu->addAction(c->text());
      QObject::connect(a, &QAction::triggered, c, &QPushButton::click);
      c->setVisible(false);
    }
    // The buttons are copied into a vector because the storage behind an initializer_list ends
    // with the call, while this handler runs at each opening of the menu. Entry i matches command
    // i, so nothing else may be inserted in the menu.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, Commandes = std::vector<QPushButton*>(Commandes)] {
      for (size_t i = 0; i < Commandes.size(); ++i) menu->actions().at(static_cast<int>(i))->setEnabled(Commandes[i]->isEnabled());
    });
    Bouton->setMenu(menu);
  };
  liste(BtnAjouter, {BtnAjouterLigne, BtnCopier, BtnNouveauLot});
  liste(BtnNotesCompte, {BtnNotes, BtnNotesPara});
  for (QPushButton* b : {BtnSupprimer, BtnToutSupprimer, BtnCommentaire, BtnAjouter, BtnNotesCompte}) bb->addWidget(b);
  AideAjouter = new QLabel(balance);
  AideAjouter->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(16, 16));
  AideAjouter->setToolTip(QString::fromUtf8(
      "Si vous voulez avoir des totalisation par groupe de compte à comparer sur l'édition, vous devez ajouter un nouveau lot (groupe de compte) "
      "à l'intérieur duquel vous pourrez ajouter x lignes de comparaison."));
  bb->addWidget(AideAjouter);
  bb->addStretch();
  cb->addLayout(bb);
  Onglets->addTab(balance, QStringLiteral("Balance"));

  auto* gl = new QWidget(Onglets);
  auto* cg = new QVBoxLayout(gl);
  auto* affichage = new QGroupBox(QStringLiteral("Affichage "), gl);
  auto* ca = new QHBoxLayout(affichage);
  RadioToutes = new QRadioButton(QStringLiteral("Toutes les écritures"), affichage);
  RadioNonPointees = new QRadioButton(QStringLiteral("Ecritures non pointées"), affichage);
  RadioPointees = new QRadioButton(QStringLiteral("Ecritures pointées"), affichage);
  for (QRadioButton* r : {RadioToutes, RadioNonPointees, RadioPointees}) ca->addWidget(r);
  // Checked before the handlers are connected, so no filter is applied to lists that are still
  // empty.
  RadioToutes->setChecked(true);
  CaseReports = new QCheckBox(QStringLiteral("Afficher les lignes de report à nouveau"), gl);
  CaseSoldeCumule = new QCheckBox(QString::fromUtf8("Afficher le solde cumulé des écritures"), gl);
  CaseSoldeCumule->setObjectName("CaseSoldeCumule");
  CaseRechercheAuto = new QCheckBox(QStringLiteral("Activer la recherche automatique"), gl);
  CaseRechercheAuto->setToolTip(QString::fromUtf8(
      "La recherche automatique permet de pointer automatiquement l'écriture du compte parallèle lors du pointage de l'écriture du compte du "
      "dossier en cours, selon le même montant mais de sens opposé."));
  auto* auto_ = new QGroupBox(QStringLiteral("Pointage automatique "), gl);
  auto* cp = new QHBoxLayout(auto_);
  ComboTypePointage = new QComboBox(auto_);
  // The order follows TTypePointage without its first value. PointageAutomatique adds 1 to the
  // index to get the mode, so a new entry has to be placed at the same rank in both.
  ComboTypePointage->addItems({"Par numéro de pièce", "Par montant (1 pour 1)", "Par même montant à la même date"});
  ComboTypePointage->setCurrentIndex(-1);
  BtnPointageOk = new QPushButton(QStringLiteral("&Ok"), auto_);
  cp->addWidget(new QLabel(QStringLiteral("Type du pointage"), auto_));
  cp->addWidget(ComboTypePointage);
  cp->addWidget(BtnPointageOk);
  BtnToutRetirer = new QPushButton(QStringLiteral("Tout retirer"), gl);
  auto* haut = new QHBoxLayout();
  haut->addWidget(affichage);
  haut->addWidget(CaseReports);
  haut->addWidget(CaseSoldeCumule);
  haut->addWidget(CaseRechercheAuto);
  haut->addWidget(auto_);
  haut->addWidget(BtnToutRetirer);
  cg->addLayout(haut);
  auto* navigateur = new QHBoxLayout();
  BtnPremier = new QPushButton(QStringLiteral("|<"), gl);
  BtnPrecedent = new QPushButton(QStringLiteral("<"), gl);
  BtnSuivant = new QPushButton(QStringLiteral(">"), gl);
  BtnDernier = new QPushButton(QStringLiteral(">|"), gl);
  for (auto [b, aide] : {std::pair{BtnPremier, "Premier"}, {BtnPrecedent, "Précédent"}, {BtnSuivant, "Suivant"}, {BtnDernier, "Dernier"}}) {
    b->setToolTip(QString::fromUtf8(aide));
    navigateur->addWidget(b);
  }
  navigateur->addStretch();
  cg->addLayout(navigateur);
  // Naviguer ignores a target outside the lines, so these four need no test of their own. On the
  // first line "<" asks for -1 and nothing happens; with no current line ">" asks for 0 and goes
  // to the first.
  connect(BtnPremier, &QPushButton::clicked, this, Protege([this] { Naviguer(0); }));
  connect(BtnPrecedent, &QPushButton::clicked, this, Protege([this] { Naviguer(LigneCourante() - 1); }));
  connect(BtnSuivant, &QPushButton::clicked, this, Protege([this] { Naviguer(LigneCourante() + 1); }));
  connect(BtnDernier, &QPushButton::clicked, this, Protege([this] { Naviguer(static_cast<int>(FComparaison->Lignes.size()) - 1); }));
  auto* legende = new QHBoxLayout();
  for (auto [texte, couleur] : {std::pair{"Ecritures N-1", CouleurEcrituresNM1}, {"Ecritures N", QColor(Qt::white)}, {"Ecritures N+1", CouleurEcrituresNP1}}) {
    auto* l = new QLabel(QString::fromUtf8(texte), gl);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, couleur);
    l->setPalette(p);
    legende->addWidget(l);
  }
  legende->addStretch();
  cg->addLayout(legende);
  auto* titres = new QHBoxLayout();
  titres->addWidget(new QLabel(QStringLiteral("Compte du dossier en cours"), gl));
  titres->addWidget(new QLabel(QStringLiteral("Compte du dossier parallèle"), gl));
  cg->addLayout(titres);
  auto* listes = new QHBoxLayout();
  GrilleCourant = GrilleEcritures(gl, "GrilleCourant");
  GrilleParallele = GrilleEcritures(gl, "GrilleParallele");
  // Space, Escape, F10 and copy in the ledger lists are handled by Touche through this filter.
  GrilleCourant->installEventFilter(this);
  GrilleParallele->installEventFilter(this);
  listes->addWidget(GrilleCourant);
  listes->addWidget(GrilleParallele);
  cg->addLayout(listes);
  cg->addWidget(LabelSoldePointe = new QLabel(gl));
  Onglets->addTab(gl, QStringLiteral("Grand-livre"));

  auto* bas = new QHBoxLayout();
  BtnSaisie = new QPushButton(QStringLiteral("Saisie écr..."), this);
  BtnActualiser = new QPushButton(QStringLiteral("Actualiser"), this);
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  BtnEdition = new QPushButton(QStringLiteral("&Edition"), this);
  BoutonGED = new TBoutonGED(this);
  BoutonGED->setObjectName("BoutonGED");
  BoutonGED->FctCode = "RCRQ";
  // The added documents are recorded for the open dossier's account of the current line, at the
  // end date of the comparison. Without a current line nothing is recorded.
  BoutonGED->SurApresAjouterDoc = [this](const TStringList& Documents) {
    const int l = LigneCourante();
    if (l < 0) return;
    EnregistrerDocumentsCompte(Documents, FComparaison->Lignes[static_cast<size_t>(l)].Cpt, BoutonGED->FctCode, FComparaison->Fin());
    BoutonGED->SetDaaId(-1);
  };
  bas->addWidget(BtnEdition);
  bas->addWidget(BoutonGED);
  bas->addWidget(BtnSaisie);
  bas->addWidget(BtnActualiser);
  bas->addStretch();
  bas->addWidget(BtnFermer);
  colonne->addLayout(bas);

  MenuGrille = new QMenu(Grille);
  ActionPointage = MenuGrille->addAction(QStringLiteral("Pointage grand-livre"));
  ActionSaisie = MenuGrille->addAction(QStringLiteral("Saisie des écritures..."));
  ActionSaisie->setShortcut(QKeySequence(Qt::Key_F10));
  ActionAjouterLigne = MenuGrille->addAction(QStringLiteral("Ajouter une ligne de comparaison"));
  ActionCopier = MenuGrille->addAction(QStringLiteral("Copier des lignes de comparaison..."));
  ActionAjouterLot = MenuGrille->addAction(QStringLiteral("Ajouter un lot"));
  ActionSupprimer = MenuGrille->addAction(QStringLiteral("Supprimer la ligne de comparaison"));
  ActionToutSupprimer = MenuGrille->addAction(QStringLiteral("Tout supprimer"));
  ActionEditionLigne = MenuGrille->addAction(QStringLiteral("Edition de la ligne de comparaison..."));
  ActionEditionLot = MenuGrille->addAction(QStringLiteral("Edition du lot en cours..."));
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille, &QWidget::customContextMenuRequested, this, [this](const QPoint& Point) { MenuGrille->popup(Grille->viewport()->mapToGlobal(Point)); });
  // Only the tab is switched here. Its change handler runs the checks and loads the ledgers, and
  // brings the first tab back on a refusal.
  connect(ActionPointage, &QAction::triggered, this, [this] { Onglets->setCurrentIndex(1); });
  connect(ActionSaisie, &QAction::triggered, this, Protege([this] { SaisieEcritures(); }));
  // The argument chooses the lot: false stays in the current line's lot, true opens a new one.
  connect(ActionAjouterLigne, &QAction::triggered, this, Protege([this] { AjouterLigne(false); }));
  connect(ActionCopier, &QAction::triggered, this, Protege([this] { CopierLignes(); }));
  connect(ActionAjouterLot, &QAction::triggered, this, Protege([this] { AjouterLigne(true); }));
  connect(ActionSupprimer, &QAction::triggered, this, Protege([this] { SupprimerLigne(); }));
  connect(ActionToutSupprimer, &QAction::triggered, this, Protege([this] { ToutSupprimer(); }));
  // The two arguments are Lot and Ligne: this entry prints the current line alone, the next one
  // its whole lot, and the "&Edition" button, with both false, every line.
  connect(ActionEditionLigne, &QAction::triggered, this, Protege([this] { Editer(false, true); }));
  connect(ActionEditionLot, &QAction::triggered, this, Protege([this] { Editer(true, false); }));

  connect(BtnSupprimer, &QPushButton::clicked, this, Protege([this] { SupprimerLigne(); }));
  connect(BtnToutSupprimer, &QPushButton::clicked, this, Protege([this] { ToutSupprimer(); }));
  connect(BtnCommentaire, &QPushButton::clicked, this, Protege([this] { Commentaire(); }));
  connect(BtnAjouterLigne, &QPushButton::clicked, this, Protege([this] { AjouterLigne(false); }));
  connect(BtnNouveauLot, &QPushButton::clicked, this, Protege([this] { AjouterLigne(true); }));
  connect(BtnSaisie, &QPushButton::clicked, this, Protege([this] { SaisieEcritures(); }));
  connect(BtnActualiser, &QPushButton::clicked, this, Protege([this] { Actualiser(); }));
  connect(BtnEdition, &QPushButton::clicked, this, Protege([this] { Editer(false, false); }));
  connect(BtnCopier, &QPushButton::clicked, this, Protege([this] { CopierLignes(); }));
  connect(BtnNotes, &QPushButton::clicked, this, Protege([this] { NotesCompte(); }));
  connect(BtnNotesPara, &QPushButton::clicked, this, Protege([this] { NotesComptePara(); }));
  connect(BtnFermer, &QPushButton::clicked, this, Protege([this] { Fermer(); }));
  connect(BtnPointageOk, &QPushButton::clicked, this, Protege([this] { PointageAutomatique(); }));
  connect(BtnToutRetirer, &QPushButton::clicked, this, [this] {
    if (FPointage->ToutRetirer()) {
      // ToutRetirer has already put the filter back to all entries, and the radio button follows.
      // The lists are still redrawn explicitly, because checking a button that is already checked
      // sends no signal.
      RadioToutes->setChecked(true);
      AfficherEcritures();
    }
  });
  for (QRadioButton* r : {RadioToutes, RadioNonPointees, RadioPointees})
    connect(r, &QRadioButton::toggled, this, [this](bool Coche) {
      // A change of choice sends two signals, one for the button released and one for the button
      // pressed. Acting only on the second avoids filtering twice.
      if (!Coche) return;
      FPointage->Filtre.Affichage = RadioNonPointees->isChecked() ? aeNonPointees : RadioPointees->isChecked() ? aePointees : aeToutes;
      // The button is off while only unticked entries are shown.
      BtnToutRetirer->setEnabled(!RadioNonPointees->isChecked());
      // The ticked balance counts visible entries only, so it is computed again before the lists
      // and their caption are drawn.
      FPointage->CalculerSoldePointage();
      AfficherEcritures();
    });
  connect(CaseSoldeCumule, &QCheckBox::toggled, this, [this](bool Coche) {
    for (QTableWidget* g : {GrilleCourant, GrilleParallele}) {
      g->setColumnHidden(7, !Coche);
      // Showing or hiding the balance column changes the room left, so the label column is fitted
      // again.
      AjusterColonne(g, 3, 55, 50);
    }
  });
  connect(CaseReports, &QCheckBox::toggled, this, [this](bool Coche) {
    FPointage->Filtre.AvecReports = Coche;
    FPointage->CalculerSoldePointage();
    AfficherEcritures();
  });
  // Shared by the double clicks of both lists. The row has to be translated first, because hidden
  // entries leave the displayed rows out of step with the list: with entry 1 filtered out, row 1
  // shows entry 2.
  const auto pointer = [this](bool Parallele, int Ligne) {
    QTableWidget* g = Parallele ? GrilleParallele : GrilleCourant;
    if (Ligne < 0 || g->item(Ligne, 0) == nullptr) return;
    FPointage->PointerManuellement(Parallele, static_cast<size_t>(g->item(Ligne, 0)->data(Qt::UserRole).toInt()), CaseRechercheAuto->isChecked());
    // The lists are refilled in full, since the tick may have changed an entry in the other list
    // or hidden this one under the filter.
    AfficherEcritures();
  };
  connect(GrilleCourant->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TrierEcritures(false, c); });
  connect(GrilleParallele->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TrierEcritures(true, c); });
  // The handler keeps its own copy of pointer, which is a local of the constructor. The reference
  // to the row number is fine here, as the protected function is called at once.
  connect(GrilleCourant, &QTableWidget::cellDoubleClicked, this, [pointer](int l, int) { Protege([&] { pointer(false, l); })(); });
  connect(GrilleParallele, &QTableWidget::cellDoubleClicked, this, [pointer](int l, int) { Protege([&] { pointer(true, l); })(); });
  // The grid sends this signal for cells filled by the program as well as for typed ones. Modifier
  // tells them apart by FChargement.
  connect(Grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) { Protege([&] { Modifier(Item); })(); });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this](int, int Colonne) { Protege([&] { DoubleClic(Colonne); })(); });
  connect(Grille, &QTableWidget::currentCellChanged, this, [this](int Ligne, int Colonne, int Precedente, int) {
    if (FChargement) return;
    // The computed columns are passed over to the next one.
    const auto sautee = [](int c) { return c == colLib || c == colSolde || c == colLibPara || c == colSoldePara || c == colEcart; };
    if (Ligne >= 0 && sautee(Colonne)) {
      // The search moves to the right and stops at the last column at the latest, so it can't run
      // out of the grid.
      int suivante = Colonne;
      while (sautee(suivante) && suivante < NbColonnes - 1) ++suivante;
      // Moving the cell sends the same signal again from inside this handler. The inner call sees
      // the row unchanged and returns early, and the outer one goes on to refresh the buttons if
      // the row did change.
      Grille->setCurrentCell(Ligne, suivante);
    }
    // The buttons and the account difference depend on the row alone, so a move within it needs no
    // recalculation.
    if (Ligne == Precedente) return;
    ActualiserBoutons();
  });
  connect(Onglets, &QTabWidget::currentChanged, this, [this](int Index) {
    if (FChargement) return;
    if (Index == 1) {
      // It stays false when the passage throws as well as when it is refused, so both cases bring
      // the first tab back.
      bool passe = false;
      Protege([&] { passe = PasserEnModeGrandLivre(); })();
      if (!passe) {
        // With the flag raised, going back to the first tab doesn't enter this handler again and
        // so doesn't ask about ticks.
        FChargement = true;
        Onglets->setCurrentIndex(0);
        FChargement = false;
      }
    } else {
      // Leaving the ledger tab settles the pending ticks while the line they belong to is still
      // current.
      Protege([this] { QuitterLigne(); })();
    }
  });
  resize(1100, 560);
}

TFormCptReciproque::~TFormCptReciproque() = default;

// Takes a typed account number into the working line. Changes made by the program itself and
// changes in other columns are ignored.
void TFormCptReciproque::Modifier(QTableWidgetItem* Item) {
  if (FChargement || Item->column() != colCpt) return;
  const size_t l = static_cast<size_t>(Item->row());
  if (l >= FComparaison->Lignes.size()) return;
  TLigneComparaison& ligne = FComparaison->Lignes[l];
  ligne.Cpt = Trim(Item->text().toStdString());
  // The label is tested after Poster: an empty one next to a filled number is read as an unknown
  // account. The typed number stays in the line, and LigneComplete will then hold the line for
  // incomplete.
  FComparaison->Poster(ligne);
  if (!ligne.Cpt.empty() && ligne.LibCpt.empty()) Avertir(Format("Le compte %s n'existe pas dans le plan comptable", ligne.Cpt.c_str()));
  // The whole row is drawn again, because the label, the balance and the difference depend on the
  // account.
  AfficherLigne(Item->row());
  ActualiserBoutons();
}

// The firm and the parallel dossier have no double click; their choosers open with the space bar,
// in Touche.
void TFormCptReciproque::DoubleClic(int Colonne) {
  if (Colonne == colCptPara) ChoisirCompteParallele();
  else if (Colonne == colComm) Commentaire();
  else if (Colonne == colNote) NotesCompte();
  else if (Colonne == colNotePara) NotesComptePara();
}

// Gives -1 when no row is current or when the row has no working line behind it. Callers test for
// it before they index Lignes.
int TFormCptReciproque::LigneCourante() const {
  const int l = Grille->currentRow();
  return l >= 0 && l < static_cast<int>(FComparaison->Lignes.size()) ? l : -1;
}

// The labels count as well as the codes, so a line whose account was typed but not found is
// incomplete. AjouterLigne and Editer use a looser test on the codes alone.
bool TFormCptReciproque::LigneComplete(const TLigneComparaison& L) const {
  return !L.Dos.empty() && !L.Cpt.empty() && !L.LibCpt.empty() && !L.DosPara.empty() && !L.CptPara.empty() && !L.LibCptPara.empty();
}

// Loads or reloads the comparison and redraws the window. AffichageEnCours is false for an
// opening, which also returns to the first tab, and true for a refresh of a window already shown.
// False means that Verifier refused and nothing was loaded.
bool TFormCptReciproque::Preparer(bool AffichageEnCours) {
  if (!AffichageEnCours) {
    // The tab is changed under the flag, so its handler doesn't try to settle ticks while the
    // window is being set up.
    FChargement = true;
    Onglets->setCurrentIndex(0);
    FChargement = false;
  }
  FPointage->ModifFaite = false;
  FFermeture = false;
  if (!FComparaison->Verifier(!AffichageEnCours)) return false;
  Attendre("AttenteChargement", "Chargement des données...", [this] {
    ComboTypePointage->setCurrentIndex(-1);
    FComparaison->ChargerComparaisons();
  });
  setWindowTitle(Q("Réciprocité des comptes au " + DateToStr(FComparaison->Fin())));
  // This is the dossier that F7 copies into a line: at first the last line's, later the one chosen
  // last.
  TmpDosPara = FComparaison->Lignes.empty() ? std::string() : FComparaison->Lignes.back().DosPara;
  AfficherLignes(0);
  Grille->setCurrentCell(0, colCpt);
  return true;
}

// With true the content is only refreshed, as the window is already running; with false the call
// lasts until the window is closed.
bool TFormCptReciproque::AfficherFeuille(bool AffichageEnCours) {
  if (!Preparer(AffichageEnCours)) return false;
  if (!AffichageEnCours) ExecuterModal(*this);
  return true;
}

// Fills a grid row from its working line with fresh cells. The row and the line must both exist.
void TFormCptReciproque::AfficherLigne(int Ligne) {
  const TLigneComparaison& l = FComparaison->Lignes[static_cast<size_t>(Ligne)];
  // The earlier value is kept because AfficherLignes calls this with the flag already up. Simply
  // lowering it at the end would let the remaining rows be taken for typing.
  const bool avant = FChargement;
  FChargement = true;
  const auto ecrire = [&](int c, const QString& t, bool montant, bool editable = false) {
    QTableWidgetItem* i = Cellule(t, montant);
    if (editable) i->setFlags(i->flags() | Qt::ItemIsEditable);
    Grille->setItem(Ligne, c, i);
  };
  ecrire(colDos, Q(l.Dos), false);
  // The account is the one cell that can be typed in; the parallel side goes through its choosers.
  ecrire(colCpt, Q(l.Cpt), false, true);
  ecrire(colLib, Q(l.LibCpt), false);
  Grille->setItem(Ligne, colNote, Marque(l.NoteCpt, "Note", QStyle::SP_FileDialogDetailedView, *Grille));
  ecrire(colSolde, Mt(l.SoldeCpt), true);
  ecrire(colCab, Q(l.CabPara), false);
  ecrire(colDosPara, Q(l.DosPara), false);
  ecrire(colCptPara, Q(l.CptPara), false);
  ecrire(colLibPara, Q(l.LibCptPara), false);
  Grille->setItem(Ligne, colNotePara, Marque(l.NoteCptPara, "Note", QStyle::SP_FileDialogDetailedView, *Grille));
  ecrire(colSoldePara, Mt(l.SoldeCptPara), true);
  ecrire(colEcart, Mt(l.Ecart), true);
  Grille->setItem(Ligne, colComm, Marque(!l.Commentaire.empty(), "Commentaire", QStyle::SP_FileDialogInfoView, *Grille));
  FChargement = avant;
}

// Brings the grid level with Lignes and must follow each addition or removal of lines. Courante is
// the row to select, and one outside the grid leaves the selection alone.
void TFormCptReciproque::AfficherLignes(int Courante) {
  FChargement = true;
  Grille->setRowCount(static_cast<int>(FComparaison->Lignes.size()));
  for (int l = 0; l < Grille->rowCount(); ++l) AfficherLigne(l);
  if (Courante >= 0 && Courante < Grille->rowCount()) Grille->setCurrentCell(Courante, colCpt);
  FChargement = false;
  // The selection signal was ignored while the flag was up, so the buttons and totals are
  // refreshed by hand.
  ActualiserBoutons();
}

void TFormCptReciproque::ActualiserBoutons() {
  const auto& lignes = FComparaison->Lignes;
  // A single line without either account is the blank one kept in an empty comparison. It counts
  // as nothing to delete or copy.
  const bool vide = lignes.size() == 1 && lignes[0].Cpt.empty() && lignes[0].CptPara.empty();
  for (QPushButton* b : {BtnCommentaire, BtnSupprimer, BtnToutSupprimer}) b->setEnabled(!lignes.empty() && !vide);
  for (QAction* a : {ActionCopier, ActionSupprimer, ActionToutSupprimer}) a->setEnabled(!lignes.empty() && !vide);
  LabelEcartTotal->setText(Mt(FComparaison->EcartTotal()));
  const int l = LigneCourante();
  std::string libelle;
  // EcartCompte also fills libelle through the pointer, so this call has to come before the label
  // is shown. Without a current line the amount is zero and the label blank.
  LabelEcartCompte->setText(Mt(l < 0 ? Currency() : FComparaison->EcartCompte(static_cast<size_t>(l), &libelle)));
  LabelLibEcartCompte->setText(Q(libelle));
}

// Adds a blank line for the open dossier, in the current lot or a new one. It is refused while any
// line lacks an account or the parallel dossier, and the cursor goes to the first such line.
void TFormCptReciproque::AjouterLigne(bool NouveauLot) {
  auto& lignes = FComparaison->Lignes;
  for (size_t i = 0; i < lignes.size(); ++i) {
    if (lignes[i].Cpt.empty() || lignes[i].DosPara.empty() || lignes[i].CptPara.empty()) {
      Grille->setCurrentCell(static_cast<int>(i), colCpt);
      Avertir(NouveauLot ? "Impossible de créer un lot, une ligne est en cours d'édition !" : "Une ligne est déjà en cours d'édition !");
      return;
    }
  }
  TLigneComparaison l;
  l.Dos = CodeDossierEnCours();
  const int courante = LigneCourante();
  // With the cursor on a line of lot 2, a plain addition stays in lot 2, while a new lot takes the
  // next free number. Without a current line the plain addition goes to lot 1, set just below.
  l.Lot = NouveauLot || courante < 0 ? FComparaison->ProchainNumeroLot() : lignes[static_cast<size_t>(courante)].Lot;
  if (!NouveauLot && courante < 0) l.Lot = 1;
  // The returned position is used for the cursor rather than the end of the list, since the lines
  // are kept in lot order.
  const size_t index = FComparaison->Ajouter(l);
  AfficherLignes(static_cast<int>(index));
}

// Removes the current line after a question and moves the cursor to the last one. The deletion is
// made in memory; the stored lines follow when the comparison is written back.
void TFormCptReciproque::SupprimerLigne() {
  const int l = LigneCourante();
  if (l < 0) return;
  // This reference is good for the question only, as the erase below invalidates it.
  const TLigneComparaison& ligne = FComparaison->Lignes[static_cast<size_t>(l)];
  if (!Confirmer(Format("Attention : vous allez supprimer la ligne de comparaison (%s-%s / %s-%s).\r\nÊtes-vous sûr ?", ligne.Dos.c_str(),
                        ligne.Cpt.c_str(), ligne.DosPara.c_str(), ligne.CptPara.c_str())))
    return;
  FComparaison->Lignes.erase(FComparaison->Lignes.begin() + l);
  // The list is never left empty: a blank line takes the place of the last one, which also makes
  // the call to back() below valid.
  if (FComparaison->Lignes.empty()) {
    TLigneComparaison vide;
    vide.Dos = CodeDossierEnCours();
    FComparaison->Ajouter(vide);
  }
  TmpDosPara = FComparaison->Lignes.back().DosPara;
  AfficherLignes(static_cast<int>(FComparaison->Lignes.size()) - 1);
}

// Empties the comparison in memory and leaves one blank line to start from, as SupprimerLigne does
// for the last one.
void TFormCptReciproque::ToutSupprimer() {
  if (!Confirmer("Attention, vous allez supprimer toutes les lignes de comparaison. Êtes-vous sûr ?")) return;
  FComparaison->Lignes.clear();
  TLigneComparaison vide;
  vide.Dos = CodeDossierEnCours();
  FComparaison->Ajouter(vide);
  AfficherLignes(0);
}

void TFormCptReciproque::Commentaire() {
  const int l = LigneCourante();
  if (l < 0) return;
  TLigneComparaison& ligne = FComparaison->Lignes[static_cast<size_t>(l)];
  TFormCRCommentaire f(this);
  // What the dialog returns replaces the comment as it is, and an empty text clears the flag drawn
  // in the row.
  ligne.Commentaire = f.AfficherFeuille(ligne.Commentaire, "Commentaire de la ligne de comparaison");
  FComparaison->Poster(ligne);
  AfficherLigne(l);
}

// Offers the firms open to the collaborator for the parallel side. The line is changed only when a
// code comes back.
void TFormCptReciproque::ChoisirCabinet() {
  const int l = LigneCourante();
  if (l < 0) return;
  std::string liste;
  // Builds the list for the IN clause, each code quoted by Jet().Texte: A and B give 'A', 'B'.
  for (const std::string& c : CabinetsParallelesOfferts(CodeCollaborateur())) liste += (liste.empty() ? "" : ", ") + Jet().Texte(c);
  // An empty list would produce IN (), which is not valid SQL.
  if (liste.empty()) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT CAB_CODE, CAB_RS FROM CABINET WHERE CAB_CODE IN (" + liste + ") ORDER BY CAB_CODE");
  TLigneComparaison& ligne = FComparaison->Lignes[static_cast<size_t>(l)];
  const std::string choisi = Choisir(*q, ligne.CabPara, "Sélection de cabinet", "Code cabinet", {{"CAB_RS", "Raison sociale"}});
  if (choisi.empty()) return;
  ligne.CabPara = choisi;
  FComparaison->Poster(ligne);
  AfficherLigne(l);
}

// The firm has to be known first, because the dossiers on offer are those of that firm. If it is
// missing, the cursor goes to its cell.
void TFormCptReciproque::ChoisirDossier() {
  const int l = LigneCourante();
  if (l < 0) return;
  TLigneComparaison& ligne = FComparaison->Lignes[static_cast<size_t>(l)];
  if (Trim(ligne.CabPara).empty()) {
    Grille->setCurrentCell(l, colCab);
    Avertir("Aucun cabinet n'est sélectionné !");
    return;
  }
  TFormCRChoixDossierPara choix(this);
  const std::string choisi = choix.AfficherFeuille(0, "", ligne.DosPara, ligne.CabPara);
  if (choisi.empty()) return;
  try {
    // The dossier is opened before it is stored in the line, so one that can't be opened never
    // gets there.
    FComparaison->Parallele().Ouvrir(choisi, ligne.CabPara);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return;
  }
  ligne.DosPara = choisi;
  FComparaison->Poster(ligne);
  // Remembered so that F7 can repeat this dossier on other lines.
  TmpDosPara = choisi;
  AfficherLigne(l);
}

void TFormCptReciproque::ChoisirCompteParallele() {
  const int l = LigneCourante();
  if (l < 0) return;
  TLigneComparaison& ligne = FComparaison->Lignes[static_cast<size_t>(l)];
  if (!DroitDossierParallele(CodeCollaborateur(), ligne.DosPara, ligne.CabPara)) {
    Avertir(MessageSansDroitDossierParallele);
    return;
  }
  if (ligne.DosPara.empty()) {
    Grille->setCurrentCell(l, colDosPara);
    Avertir("Aucun dossier parallèle n'est sélectionné !");
    return;
  }
  // The query below goes through AliasCompteReciproque, an alias shared by all the lines, so this
  // line's dossier has to be the one open behind it.
  FComparaison->OuvrirDossierLigne(ligne);
  std::string filtre = "CPT_COL = FALSE";
  // Collective accounts are always left out. When the collaborator's filter on this dossier is
  // anything but FiltreComptesNonCollectifs, the choice is narrowed further to the categories C
  // and F.
  if (FiltreComptesParalleles(CodeCollaborateur(), ligne.DosPara, ligne.CabPara) != FiltreComptesNonCollectifs)
    filtre += " AND ((CPT_CATEG = 'C') OR (CPT_CATEG = 'F'))";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasCompteReciproque, "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE " + filtre + " ORDER BY CPT_CODE");
  const std::string choisi = Choisir(*q, ligne.CptPara, "Sélection du compte parallèle", "Numéro de compte", {{"CPT_LIB", "Libellé"}});
  if (choisi.empty()) return;
  // False means that the account is already used in a comparison line. The row and the totals are
  // refreshed before the warning, so they show the line's real state behind the message.
  const bool accepte = FComparaison->AffecterCompteParallele(static_cast<size_t>(l), choisi);
  AfficherLigne(l);
  ActualiserBoutons();
  if (!accepte) Avertir("Le compte sélectionné du dossier parallèle est déjà présent dans une ligne de comparaison.");
}

void TFormCptReciproque::ChoisirCompte() {
  const int l = LigneCourante();
  if (l < 0) return;
  // The chooser works on a copy, so a cancel or a blank choice leaves the line as it was.
  std::string compte = FComparaison->Lignes[static_cast<size_t>(l)].Cpt;
  if (!FenetresSaisie().ChoisirCompte("0", "ZZZZZZZZZZZZ", compte) || Trim(compte).empty()) return;
  // The window may have run other work meanwhile: the line is found again by its lot and code.
  const int32_t lot = FComparaison->Lignes[static_cast<size_t>(l)].Lot, code = FComparaison->Lignes[static_cast<size_t>(l)].Code;
  const auto trouvee = std::find_if(FComparaison->Lignes.begin(), FComparaison->Lignes.end(),
                                    [&](const TLigneComparaison& c) { return c.Lot == lot && c.Code == code; });
  if (trouvee == FComparaison->Lignes.end()) throw EGestion("Ligne non trouvée !");
  trouvee->Cpt = Trim(compte);
  FComparaison->Poster(*trouvee);
  const int index = static_cast<int>(trouvee - FComparaison->Lignes.begin());
  AfficherLigne(index);
  Grille->setCurrentCell(index, colCpt);
  ActualiserBoutons();
}

// Rebuilds both lists from the loaded entries, the filter and the ticks. It reads what FPointage
// holds and computes no balance, so CalculerSoldePointage has to run first when the filter has
// changed.
void TFormCptReciproque::AfficherEcritures() {
  const auto remplir = [this](QTableWidget* g, const std::vector<TEcritureGL>& liste) {
    g->setRowCount(0);
    const bool parallele = g == GrilleParallele;
    for (size_t i = 0; i < liste.size(); ++i) {
      const TEcritureGL& e = liste[i];
      if (!FPointage->Filtre.Visible(e)) continue;
      const int r = g->rowCount();
      g->insertRow(r);
      g->setItem(r, 0, Cellule(Q(DateToStr(e.Date)), false));
      // The position in the full list is kept in the first cell. Ticking reads it back, as the row
      // number differs once an entry is filtered out.
      g->item(r, 0)->setData(Qt::UserRole, static_cast<int>(i));
      g->setItem(r, 1, Cellule(Q(e.Jnl), false));
      g->setItem(r, 2, Cellule(Q(e.Piece), false));
      g->setItem(r, 3, Cellule(Q(e.Lib), false));
      g->setItem(r, 4, Cellule(Mt(e.Debit), true));
      g->setItem(r, 5, Cellule(Mt(e.Credit), true));
      g->setItem(r, 6, Marque(e.Point, "Pointe", QStyle::SP_DialogApplyButton, *g));
      // With the carry-forward lines shown, the balance of every line; without, the balance of the others.
      const std::optional<Currency> cumul = FPointage->Filtre.AvecReports ? std::optional<Currency>(e.SoldeCumAN) : e.SoldeCum;
      g->setItem(r, 7, Cellule(cumul ? Mt(*cumul) : QString(), true));
      // Parallel lines after the end of that dossier's exercise: the legend's "Ecritures N+1".
      if (parallele && FPointage->FinExercicePara > 0 && e.Date > FPointage->FinExercicePara)
        for (int c = 0; c < g->columnCount(); ++c) g->item(r, c)->setBackground(CouleurEcrituresNP1);
    }
  };
  remplir(GrilleCourant, FPointage->Courant);
  remplir(GrilleParallele, FPointage->Parallele);
  LabelSoldePointe->setText(QStringLiteral("Solde des écritures pointées : ") + Mt(FPointage->SoldePointe));
}

// Checks that the current line can be compared, then loads its two ledgers. On false the caller
// puts the first tab back, so each refusal explains itself before returning.
bool TFormCptReciproque::PasserEnModeGrandLivre() {
  const int l = LigneCourante();
  if (l < 0) return false;
  TLigneComparaison& ligne = FComparaison->Lignes[static_cast<size_t>(l)];
  if (ligne.Cpt.empty()) {
    Avertir("Attention ! Aucun numéro de compte n’a été renseigné, merci de renseigner celui-ci pour passer en mode Grand-livre.");
    return false;
  }
  if (ligne.DosPara.empty()) {
    Avertir("Attention ! Aucun dossier parallèle n’a été renseigné, merci de renseigner celui-ci pour passer en mode Grand-livre.");
    return false;
  }
  if (ligne.CptPara.empty()) {
    Avertir("Attention ! Aucun numéro de compte parallèle n’a été renseigné, merci de renseigner celui-ci pour passer en mode Grand-livre.");
    return false;
  }
  if (!DroitDossierParallele(CodeCollaborateur(), ligne.DosPara, ligne.CabPara)) {
    Avertir(MessageSansDroitDossierParallele);
    return false;
  }
  // If another choice was active, this runs the radio handler, which puts the filter back to all
  // entries. If the button was already checked the filter is already right.
  RadioToutes->setChecked(true);
  FPointage->ModifFaite = false;
  FPointage->SoldePointe = Currency();
  // Every line has to be complete, not just the current one, because the navigation buttons move
  // through them without leaving this tab.
  if (!std::all_of(FComparaison->Lignes.begin(), FComparaison->Lignes.end(), [this](const TLigneComparaison& c) { return LigneComplete(c); })) {
    Avertir("Il manque un élément de comparaison sur la ligne sélectionnée.\r\nComparaison impossible !");
    Grille->setCurrentCell(l, colCpt);
    return false;
  }
  CaseReports->setChecked(false);
  // Unticking a box that is already unticked sends no signal, while the filter starts with the
  // carry-forward lines shown. Setting it directly keeps the two in agreement at the first
  // opening.
  FPointage->Filtre.AvecReports = false;
  FPointage->Charger(ligne);
  AfficherEcritures();
  return true;
}

// Settles the pending ticks of the current line, by recording or dropping them after a question.
// It has to run before the current row changes, since the ticks go to whichever line is current.
void TFormCptReciproque::QuitterLigne() {
  const int l = LigneCourante();
  if (l < 0 || !FPointage->ModifFaite) return;
  FPointage->ConfirmerPointage(FComparaison->Lignes[static_cast<size_t>(l)]);
  // Recording posts the line, so its row is drawn again.
  AfficherLigne(l);
}

// Moves to another line without leaving the ledger tab. A target outside the list, or the current
// line itself, is ignored.
void TFormCptReciproque::Naviguer(int Ligne) {
  if (Ligne < 0 || Ligne >= static_cast<int>(FComparaison->Lignes.size()) || Ligne == LigneCourante()) return;
  // Called while the old line is still current, so its ticks are recorded in the right place.
  QuitterLigne();
  FChargement = true;
  Grille->setCurrentCell(Ligne, colCpt);
  FChargement = false;
  ActualiserBoutons();
  const TLigneComparaison& ligne = FComparaison->Lignes[static_cast<size_t>(Ligne)];
  // The right to the parallel dossier is checked again for each line, since the lines may point to
  // different dossiers. Without it the window goes back to the first tab and no ledger is read.
  if (!DroitDossierParallele(CodeCollaborateur(), ligne.DosPara, ligne.CabPara)) {
    Avertir(MessageSansDroitDossierParallele);
    RevenirBalance();
    return;
  }
  FPointage->ModifFaite = false;
  FPointage->Charger(ligne);
  AfficherEcritures();
}

// Switching the tab runs its handler, which settles the pending ticks, and only then are the lines
// redrawn with their new state.
void TFormCptReciproque::RevenirBalance() {
  Onglets->setCurrentIndex(0);
  AfficherLignes(LigneCourante());
}

void TFormCptReciproque::PointageAutomatique() {
  // The list has no entry for "no mode", hence the shift: index 0, the piece number, becomes
  // tpNumeroPiece, whose value is 1. No selection becomes tpAucun, which the matching refuses with
  // a message.
  const TTypePointage type = ComboTypePointage->currentIndex() < 0 ? tpAucun : static_cast<TTypePointage>(ComboTypePointage->currentIndex() + 1);
  if (!FPointage->PointerAutomatiquement(type)) {
    ComboTypePointage->setFocus();
    return;
  }
  // The matching has put the filter back to all entries, and the radio button is brought in line
  // with it.
  RadioToutes->setChecked(true);
  AfficherEcritures();
}

// Sorts one list on the clicked column. The tick and the running balance have no sort key, so
// clicks on them are ignored.
void TFormCptReciproque::TrierEcritures(bool Parallele, int Colonne) {
  static const TCleTriEcritures cles[] = {ctDate, ctJnl, ctPiece, ctLib, ctDebit, ctCredit};
  static const char* titres[] = {"Date", "Jnl.", "Pièce", "Libellé", "Débit", "Crédit", "P."};
  if (Colonne < 0 || Colonne > 5) return;
  TPointageEcritures::Trier(Parallele ? FPointage->Parallele : FPointage->Courant, cles[Colonne]);
  QTableWidget* g = Parallele ? GrilleParallele : GrilleCourant;
  // All the titles are written again so that the mark of the previous sort column goes away.
  for (int c = 0; c < 7; ++c) g->horizontalHeaderItem(c)->setText(QString::fromUtf8(titres[c]) + (c == Colonne ? QStringLiteral(" >") : QString()));
  // The sort changed the positions of the entries, so the ones kept in the cells are out of date
  // until the rows are rebuilt. Ticking before that would reach the wrong entry.
  AfficherEcritures();
}

void TFormCptReciproque::CopierEcritures(bool Parallele) {
  try {
    // The filter applies here as on the screen, so hidden entries are not copied. The order is
    // that of the last sort.
    QGuiApplication::clipboard()->setText(Q(FPointage->TexteCopie(Parallele ? FPointage->Parallele : FPointage->Courant)));
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(std::string("Impossible de copier les écritures dans le presse papier !\r\n") + e.what(), mtError, mbOKSeul);
  }
}

// Opens the entry window in the middle of the work: the lines are written back before it and
// loaded again after it, so that the balances include the new entries.
void TFormCptReciproque::SaisieEcritures() {
  const int l = LigneCourante();
  if (l < 0) return;
  if (Onglets->currentIndex() == 0 &&
      !std::all_of(FComparaison->Lignes.begin(), FComparaison->Lignes.end(), [this](const TLigneComparaison& c) { return LigneComplete(c); })) {
    Avertir("Il manque un élément de comparaison sur la ligne sélectionnée.\r\nSaisie écriture impossible !");
    return;
  }
  // Pending ticks have to reach the line before the lines are written back, otherwise the reload
  // below would lose them.
  if (Onglets->currentIndex() == 1) QuitterLigne();
  // These are copies, since the reload replaces the lines and a reference into the list would not
  // survive it.
  const std::string dosPara = FComparaison->Lignes[static_cast<size_t>(l)].DosPara, cptPara = FComparaison->Lignes[static_cast<size_t>(l)].CptPara;
  // If the writing back is refused, the entry window isn't opened, as the reload afterwards would
  // drop what was not saved.
  if (!FComparaison->EnregistrerComparaisons()) return;
  if (ModeSaisieDossier() == 1) {
    TFormSaisieEcrGrille grille(this);
    grille.SetJournal(JournalRevision());
    grille.AfficherFeuille();
  } else {
    TFormSaisieEcr saisie(this);
    saisie.SetJournal(JournalRevision());
    saisie.AfficherFeuille();
  }
  FComparaison->ChargerComparaisons();
  // The line is looked up again by its parallel dossier and account. If several match the last one
  // is taken, and if none does the first line becomes current.
  int retour = 0;
  for (size_t i = 0; i < FComparaison->Lignes.size(); ++i)
    if (FComparaison->Lignes[i].DosPara == dosPara && FComparaison->Lignes[i].CptPara == cptPara) retour = static_cast<int>(i);
  AfficherLignes(retour);
  // The ledger tab still shows the lists read before the entry, so they are loaded again for the
  // line found.
  if (Onglets->currentIndex() == 1) {
    FPointage->Charger(FComparaison->Lignes[static_cast<size_t>(retour)]);
    AfficherEcritures();
  }
}

// Prints every line, the current lot or the current line. Incomplete lines stop it here, except
// for a full print asked from the ledger tab, which RefusEditionComparaison checks later.
void TFormCptReciproque::Editer(bool Lot, bool Ligne) {
  auto& lignes = FComparaison->Lignes;
  if (Onglets->currentIndex() == 0 || Lot || Ligne) {
    for (size_t i = 0; i < lignes.size(); ++i)
      if (lignes[i].Cpt.empty() || lignes[i].DosPara.empty() || lignes[i].CptPara.empty()) {
        Grille->setCurrentCell(static_cast<int>(i), colCpt);
        Avertir("Edition impossible, une ligne de comparaison n'est pas complétée !");
        return;
      }
  }
  if (lignes.empty() || lignes.front().CptPara.empty()) {
    Avertir("Aucune donnée à imprimer");
    return;
  }
  // The print reads the ticks recorded in the lines, so the pending ones are settled first.
  if (Onglets->currentIndex() == 1) QuitterLigne();
  const int l = LigneCourante();
  // The value -1 lifts the restriction. For a line with lot 3 and code 8, the lot print passes 3
  // and -1, the line print -1 and 8, and the full print -1 twice.
  const int32_t lot = Lot && l >= 0 ? lignes[static_cast<size_t>(l)].Lot : -1;
  const int32_t ligne = Ligne && l >= 0 ? lignes[static_cast<size_t>(l)].Code : -1;
  TFormCREditionCptReciproque f(*FComparaison, lot, ligne, this);
  ExecuterModal(f);
  // The print loaded the ledgers line after line: the current line's lists come back on the ledger tab.
  if (Onglets->currentIndex() == 1 && LigneCourante() >= 0) {
    FPointage->Charger(lignes[static_cast<size_t>(LigneCourante())]);
    AfficherEcritures();
  }
}

void TFormCptReciproque::CopierLignes() {
  // The copied lines are given the next free lot number, so they don't mix with an existing lot.
  TFormCRCopieCompar f(*FComparaison, FComparaison->ProchainNumeroLot(), this);
  ExecuterModal(f);
  if (f.Copie) AfficherLignes(LigneCourante() < 0 ? 0 : LigneCourante());
}

// Opens the note of the open dossier's account. The account is looked up first, because the line
// may hold a number that was typed but doesn't exist.
void TFormCptReciproque::NotesCompte() {
  const int l = LigneCourante();
  if (l < 0) return;
  const TLigneComparaison& ligne = FComparaison->Lignes[static_cast<size_t>(l)];
  if (ligne.Cpt.empty()) {
    Avertir("Veuillez choisir un compte.");
    return;
  }
  if (IntituleCompte("DB_D_COMPTA", ligne.Cpt).empty()) {
    Avertir("Le compte sélectionné n'existe pas. Veuillez sélectionner un compte existant.");
    Grille->setCurrentCell(l, colCpt);
    return;
  }
  OuvrirNoteCompte(ligne.Cpt, 0, false, this);
  // The note flag belongs to the working line, so the lines are recalculated before the grid is
  // redrawn.
  FComparaison->RecalculerLignesComparaison(false, false);
  AfficherLignes(l);
}

void TFormCptReciproque::NotesComptePara() {
  const int l = LigneCourante();
  if (l < 0) return;
  // A copy and not a reference: the reload at the end replaces the lines, and this one is still
  // needed to find its place.
  const TLigneComparaison ligne = FComparaison->Lignes[static_cast<size_t>(l)];
  if (ligne.DosPara.empty() || ligne.CptPara.empty()) return;
  try {
    // False means there is nothing to write and ends the command silently; a refusal comes as
    // EGestion and is shown.
    if (!FComparaison->DemanderNoteCompteParallele(ligne)) return;
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return;
  }
  TFormCRNoteCptPara f(this);
  f.AfficherFeuille(ligne.DosPara, ligne.CptPara);
  // The lines written back and loaded again, so that the note flag shows.
  if (FComparaison->EnregistrerComparaisons()) {
    Preparer(true);
    // The position may have changed with the reload, so the line is recognised by its lot, its two
    // accounts and its parallel dossier.
    for (size_t i = 0; i < FComparaison->Lignes.size(); ++i)
      if (FComparaison->Lignes[i].Lot == ligne.Lot && FComparaison->Lignes[i].DosPara == ligne.DosPara &&
          FComparaison->Lignes[i].CptPara == ligne.CptPara && FComparaison->Lignes[i].Cpt == ligne.Cpt)
        Grille->setCurrentCell(static_cast<int>(i), colCpt);
  }
}

// On the ledger tab the two lists are read again once the ticks are settled. On the first tab the
// lines are written back and reloaded; if the writing back is refused nothing is reloaded, which
// keeps the unsaved work on screen.
void TFormCptReciproque::Actualiser() {
  if (Onglets->currentIndex() == 1) {
    QuitterLigne();
    const int l = LigneCourante();
    if (l >= 0) FPointage->Charger(FComparaison->Lignes[static_cast<size_t>(l)]);
    AfficherEcritures();
    return;
  }
  if (FComparaison->EnregistrerComparaisons()) Preparer(true);
}

void TFormCptReciproque::Fermer() { done(QDialog::Accepted); }

// Saving is placed here rather than in the close button, because QDialog's accept and reject both
// end in done. The window closes even when the saving fails.
void TFormCptReciproque::done(int Resultat) {
  FFermeture = true;
  // The ticks go into their line first, so that the writing back below includes them.
  if (Onglets->currentIndex() == 1) Protege([this] { QuitterLigne(); })();
  // A failure is said by the writing back itself; the stored lines stay as they were.
  Protege([this] { Attendre("AttenteFermeture", "Enregistrement des modifications...", [this] { FComparaison->EnregistrerComparaisons(); }); })();
  TKELForm::done(Resultat);
}

bool TFormCptReciproque::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Evenement->type() != QEvent::KeyPress) return TKELForm::eventFilter(Objet, Evenement);
  // If the command fails it stays false, and the key goes on to the usual handling once the
  // message is closed.
  bool traitee = false;
  Protege([&] { traitee = Touche(Objet, static_cast<QKeyEvent*>(Evenement)); })();
  return traitee || TKELForm::eventFilter(Objet, Evenement);
}

// Handles the keys of the comparison grid and of both ledger lists. True means the key is used up
// and the grid must not see it.
bool TFormCptReciproque::Touche(QObject* Objet, QKeyEvent* Evenement) {
  QKeyEvent* touche = Evenement;
  if (touche->key() == Qt::Key_Escape) {
    // From the ledger tab Escape only goes back to the first tab; a second one there asks before
    // closing.
    if (Onglets->currentIndex() == 1) RevenirBalance();
    else if (Confirmer("Êtes-vous sûr de vouloir fermer la réciprocité des comptes ?")) Fermer();
    return true;
  }
  // F10 from the comparison grid or from a ledger list.
  if (touche->key() == Qt::Key_F10) {
    SaisieEcritures();
    return true;
  }
  if (Objet == Grille) {
    const int colonne = Grille->currentColumn();
    // Only the plus of the numeric keypad adds a line, so the one on the main keyboard can still
    // be typed. With Ctrl it opens a new lot.
    if (touche->key() == Qt::Key_Plus && (touche->modifiers() & Qt::KeypadModifier)) {
      AjouterLigne((touche->modifiers() & Qt::ControlModifier) != 0);
      return true;
    }
    if (touche->key() == Qt::Key_Space) {
      if (colonne == colCab) ChoisirCabinet();
      else if (colonne == colDosPara) ChoisirDossier();
      else if (colonne == colCptPara) ChoisirCompteParallele();
      // The space is used up in these cells even when the chooser was cancelled, so it never
      // reaches the grid.
      if (colonne >= colCab && colonne <= colCptPara) return true;
    }
    if (touche->key() == Qt::Key_F6 && colonne == colCpt) {
      ChoisirCompte();
      return true;
    }
    if (touche->key() == Qt::Key_F7 && colonne == colDosPara && LigneCourante() >= 0) {
      TLigneComparaison& ligne = FComparaison->Lignes[static_cast<size_t>(LigneCourante())];
      // Repeats the remembered dossier without opening it. The firm and the account of the line
      // are left as they are.
      ligne.DosPara = TmpDosPara;
      FComparaison->Poster(ligne);
      AfficherLigne(LigneCourante());
      return true;
    }
    // The firm emptied with Delete: the parallel side goes with it.
    if (touche->key() == Qt::Key_Delete && colonne == colCab && LigneCourante() >= 0) {
      TLigneComparaison& ligne = FComparaison->Lignes[static_cast<size_t>(LigneCourante())];
      ligne.CabPara.clear();
      ligne.DosPara.clear();
      ligne.CptPara.clear();
      FComparaison->Poster(ligne);
      AfficherLigne(LigneCourante());
      ActualiserBoutons();
      return true;
    }
    // The parallel side changes through its choosers only.
    if (colonne >= colCab && colonne <= colCptPara && (!touche->text().isEmpty() || touche->key() == Qt::Key_Delete)) return true;
    // On the last row the key is swallowed, so the cursor stays in its cell.
    if (touche->key() == Qt::Key_Down && Grille->currentRow() == Grille->rowCount() - 1) return true;
  }
  // The grid's own copy is replaced by the text of the whole filtered list, headings included,
  // whatever rows are selected.
  if ((Objet == GrilleCourant || Objet == GrilleParallele) && touche->matches(QKeySequence::Copy)) {
    CopierEcritures(Objet == GrilleParallele);
    return true;
  }
  if ((Objet == GrilleCourant || Objet == GrilleParallele) && touche->key() == Qt::Key_Space) {
    auto* g = static_cast<QTableWidget*>(Objet);
    const int r = g->currentRow();
    if (r >= 0 && g->item(r, 0) != nullptr) {
      FPointage->PointerManuellement(g == GrilleParallele, static_cast<size_t>(g->item(r, 0)->data(Qt::UserRole).toInt()), CaseRechercheAuto->isChecked());
      AfficherEcritures();
      // Ticking may hide the entry under the filter and shorten the list. With five rows and the
      // last one ticked while only unticked entries are shown, r is 4 and four rows remain, so the
      // cursor goes to row 3.
      g->setCurrentCell(std::min(r, g->rowCount() - 1), 0);
    }
    return true;
  }
  return false;
}

// Has to be called once before the window can be opened by its code. Each launch then builds a new
// form, runs it until it closes and destroys it. Errors are shown here because no Protege
// surrounds this call, and EAbort stays silent as its message has already been given.
void EnregistrerOuvreurCompteReciproque() {
  EnregistrerOuvreurORI(coCompteReciproque, [](const TLancementORI&) {
    TFormCptReciproque f(QApplication::activeWindow());
    try {
      f.AfficherFeuille(false);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  });
}

}  // namespace kel
