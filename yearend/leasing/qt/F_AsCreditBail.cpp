/*
 * Runs the entry form of one leasing or financial rental contract, from its creation to its
 * schedule. Preparer finds or inserts the contract, ChargerContrat loads it twice, as CBEnCours
 * (the current state) and CBDebut (the state to compare with), and Afficher fills the fields.
 * Leaving a field runs its date or total step; Enregistrer then writes the columns that differ and
 * reads CBEnCours again. FChargement is raised while code fills the fields, so that those steps
 * stay quiet. Moving to another contract and closing both go through PeutFermer, which records and
 * offers to calculate the schedule when it is missing or out of date.
 */
#include "yearend/leasing/qt/F_AsCreditBail.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "accounting/Analytique.h"
#include "accounting/analytic/qt/FrameSaisieAnaOri.h"
#include "accounting/qt/F_Compte.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/DrapeauLeve.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/leasing/ListeCreditBail.h"
#include "yearend/leasing/qt/F_AsCreditBailEcheancier.h"
#include "yearend/leasing/qt/F_AsCreditBailSaisieImmo.h"
#include "yearend/leasing/qt/F_EditionAsCreditBailEtats.h"
#include "yearend/loans/qt/ListeFicheContrat.h"

namespace kel {

namespace {

QString QCb(const std::string& S) { return QString::fromStdString(S); }
// The text a cell of the other elements showed when the row was loaded.
constexpr int RoleTexteCharge = Qt::UserRole + 1;
std::string TexteCb(const QLineEdit* E) { return E->text().toStdString(); }
std::string MontantCb(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }
// A date of 0 shows as an empty field, and LireDate turns an empty field back into 0, so a date
// not entered survives the round trip.
std::string DateCb(TDateTime D) { return D > 0 ? DateToStr(D) : std::string(); }
// A text that is no date gives 0, the same as an empty field: the callers cannot tell the two
// apart.
TDateTime LireDate(const QLineEdit* E) {
  TDateTime d = 0;
  return TryStrToDate(Trim(TexteCb(E)), d) ? d : 0;
}
// An empty or unreadable text gives 0, which the date steps treat as a duration not entered.
int32_t LireEntier(const QLineEdit* E) {
  int32_t n = 0;
  return TryStrToInt(Trim(TexteCb(E)), n) ? n : 0;
}
// Holds the vehicle chooser handed over by DefinirChoixVehiculeCreditBail, one for all the forms
// of the program. It is empty until then, and ChoisirVehicule does nothing while it is.
TChoisirVehiculeCreditBail& ChoixVehicule() {
  static TChoisirVehiculeCreditBail choix;
  return choix;
}

// The amounts and rates take figures, one decimal comma or point, a leading minus and the thousands' blanks: a
// letter is filtered by the key, so a text that is no amount never reaches the contract as 0.
QValidator* ValidateurMontantCb(QObject* Parent) {
  // Each part of the pattern is optional, so an empty field or a lone minus passes too and can be
  // left. The two escapes are the no-break blanks that a formatted amount may carry between its
  // thousands.
  return new QRegularExpressionValidator(QRegularExpression(QString::fromUtf8("-?[0-9 \u00A0\u202F]*([,.][0-9]*)?")), Parent);
}

// "." types "," in the other elements' rate and amount cells.
class TEditeurVirgule : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  void keyPressEvent(QKeyEvent* Event) override {
    // The test is on the text and not on the key, so the numeric keypad's point is turned as well.
    // A point that comes by pasting does not pass here; ValiderElement converts it when it reads
    // the cell.
    if (Event->text() == ".") {
      QKeyEvent virgule(Event->type(), Qt::Key_Comma, Event->modifiers(), ",");
      QLineEdit::keyPressEvent(&virgule);
      return;
    }
    QLineEdit::keyPressEvent(Event);
  }
};

// The other elements' cell editors: the "Compte" and "Taux TVA" cells with their "..." chooser.
class TDelegueAutresElements : public QStyledItemDelegate {
public:
  explicit TDelegueAutresElements(TFormAsCreditBail* Fiche) : QStyledItemDelegate(Fiche), FFiche(Fiche) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const override {
    const int colonne = Index.column();
    // The columns after "Compte" are the rate and the two amounts: they alone get the comma editor
    // and the amount filter.
    QLineEdit* edit = colonne > TFormAsCreditBail::ceCompte ? new TEditeurVirgule : new QLineEdit;
    if (colonne > TFormAsCreditBail::ceCompte) edit->setValidator(ValidateurMontantCb(edit));
    edit->setObjectName("EditeurCellule");
    if (colonne == TFormAsCreditBail::ceCompte) edit->setMaxLength(13);
    // The label and the two amounts have no chooser, so the line edit is itself the cell's editor.
    // The other two columns wrap it in a frame, and Edit has to cope with both forms.
    if (colonne != TFormAsCreditBail::ceCompte && colonne != TFormAsCreditBail::ceTauxTva) {
      edit->setParent(Parent);
      return edit;
    }
    auto* cadre = new QWidget(Parent);
    auto* h = new QHBoxLayout(cadre);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    edit->setParent(cadre);
    h->addWidget(edit, 1);
    auto* bouton = new QToolButton(cadre);
    bouton->setObjectName("BoutonEllipse");
    bouton->setText("...");
    // The button takes no focus, so a click on it does not pull the focus out of the cell being
    // edited.
    bouton->setFocusPolicy(Qt::NoFocus);
    h->addWidget(bouton);
    // The view gives the focus to the editor it was handed, here the frame; the proxy passes it on
    // to the line edit, so that typing goes into the text.
    cadre->setFocusProxy(edit);
    TFormAsCreditBail* fiche = FFiche;
    // The form is the connection's context, and the line edit captured belongs to the same frame
    // as the button.
    QObject::connect(bouton, &QToolButton::clicked, fiche, [fiche, colonne, edit] {
      ExecuterActionFenetre([fiche, colonne, edit] { fiche->ChoisirDansCellule(colonne, edit); });
    });
    return cadre;
  }
  void setEditorData(QWidget* Editeur, const QModelIndex& Index) const override {
    if (QLineEdit* e = Edit(Editeur)) e->setText(Index.data(Qt::EditRole).toString());
  }
  void setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const override {
    if (QLineEdit* e = Edit(Editeur)) Modele->setData(Index, e->text(), Qt::EditRole);
  }

private:
  // The editor is either the line edit itself or the frame around it. In the second case the edit
  // is found by the object name given in createEditor, so the two names must stay equal.
  static QLineEdit* Edit(QWidget* Editeur) {
    if (auto* e = qobject_cast<QLineEdit*>(Editeur)) return e;
    return Editeur->findChild<QLineEdit*>("EditeurCellule");
  }
  TFormAsCreditBail* FFiche;
};

// In the order of the periodicity list and of Cb_Periodicite: index 1 is quarterly and gives
// "Durée en trimestres :".
const char* const LibellesDuree[] = {"Durée en mois :", "Durée en trimestres :", "Durée en semestres :",
                                     "Durée en années :"};

}  // namespace

// Creates the fields, connects them, then lays them out. The widgets start as children of the form
// and move to their page when a layout takes them. No contract is loaded here: the fields stay
// blank until Preparer.
TFormAsCreditBail::TFormAsCreditBail(TTypeFinancement TypeFinancement, QWidget* Parent)
    : TFicheBDD(Parent), FTypeFinancement(TypeFinancement) {
  const bool locFi = TypeFinancement == tfLocationFinanciere;
  setObjectName("FormAsCreditBail");
  setWindowTitle(QString::fromUtf8(locFi ? "Saisie, modification d'une location financière"
                                         : "Saisie, modification d'un crédit-bail"));
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  const auto edit = [this](const char* Nom, int Longueur) { return EditCreditBail(this, Nom, Longueur); };
  const auto label = [this](const char* Nom) {
    auto* l = new QLabel(this);
    l->setObjectName(Nom);
    return l;
  };
  EditNumero = edit("EditNumero", 40);
  // The number is the key on which each read and write of the form filters, so it is shown and
  // never typed here.
  EditNumero->setReadOnly(true);
  EditObjet = edit("EditObjet", 40);
  EditOrganisme = edit("EditOrganisme", 40);
  EditCompte = edit("EditCompte", 13);
  EditCompteFournisseur = edit("EditCompteFournisseur", 13);
  EditCompteFournisseur->setToolTip(QString::fromUtf8("Contrepartie pour les écritures d'échéances"));
  LabelCompte = label("LabelCompte");
  LabelCompte->setToolTip(QString::fromUtf8("Intitulé du compte"));
  LabelCompteFournisseur = label("LabelCompteFournisseur");
  // The account's title follows the text at each change, whether it is typed, chosen or loaded, so
  // nobody has to refresh the label.
  connect(EditCompteFournisseur, &QLineEdit::textChanged, this,
          [this](const QString& T) { LabelCompteFournisseur->setText(QCb(LibelleCompte(Trim(T.toStdString())))); });
  LabelAutres1 = label("LabelAutres1");
  LabelAutres2 = label("LabelAutres2");
  LabelTypeImmo1 = label("LabelTypeImmo1");
  LabelTypeImmo2 = label("LabelTypeImmo2");
  connect(EditCompte, &QLineEdit::textChanged, this,
          [this](const QString& T) { LabelCompte->setText(QCb(LibelleCompte(T.toStdString()))); });
  BitBtnChoixCompte = new QPushButton("...", this);
  BitBtnChoixFournisseur = new QPushButton("...", this);
  BitBtnChoixAssurance = new QPushButton("...", this);
  for (auto [bouton, edit] : {std::pair{BitBtnChoixCompte, EditCompte}, std::pair{BitBtnChoixFournisseur, EditCompteFournisseur}})
    connect(bouton, &QPushButton::clicked, this, [this, edit] { ExecuterActionFenetre([this, edit] { ChoisirCompte(edit); }); });
  ComboBoxPeriodicite = new QComboBox(this);
  ComboBoxPeriodicite->setObjectName("ComboBoxPeriodicite");
  ComboBoxPeriodicite->addItems({"Mensuelle", "Trimestrielle", "Semestrielle", "Annuelle"});
  EditDateOrg = edit("EditDateOrg", 10);
  EditDateRachat = edit("EditDateRachat", 10);
  LabelDateRachat = new QLabel(QString::fromUtf8(locFi ? "Date de fin de contrat :" : "Date de rachat :"), this);
  BitBtnDateRachat = new QPushButton("...", this);
  BitBtnDateRachat->setToolTip("Calculer la date de rachat");
  EditDuree = edit("EditDuree", 4);
  // Counted in periods and not always in months: 8 with a quarterly periodicity is eight quarters.
  // The label beside the field changes with the periodicity to say so.
  EditDuree->setValidator(new QIntValidator(0, 1200, EditDuree));
  LabelDuree = new QLabel(QString::fromUtf8(LibellesDuree[0]), this);
  EditJourEch = edit("EditJourEch", 2);
  CheckBoxTvaRecup = new QCheckBox(QString::fromUtf8("TVA récupérable"), this);
  EditTauxTva = edit("EditTauxTva", 0);
  BitBtnChoixTva = new QPushButton("...", this);
  BitBtnChoixTva->setObjectName("BitBtnChoixTva");
  BitBtnChoixTva->setMaximumWidth(30);
  connect(BitBtnChoixTva, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      Currency taux;
      if (ChoisirTauxTva(taux)) EditTauxTva->setText(QCb(MontantCb(taux)));
    });
  });
  CheckBoxSurete = new QCheckBox(QString::fromUtf8("Sûreté réelle :"), this);
  RadioAucun = new QRadioButton("Ni l'un ni l'autre", this);
  RadioVoiture = new QRadioButton("Voiture de tourisme", this);
  RadioDeuxBiens = new QRadioButton("Deux biens distincts", this);
  // The assets' labels take their column's width (CB_BIENS_DISTINCTS.CBBD_LIBELLE_1, _2: 100 characters).
  EditLibelle1 = edit("EditLibelle1", 100);
  EditMtOrg = edit("EditMtOrg", 0);
  EditMtRachat = edit("EditMtRachat", 0);
  EditLibelle2 = edit("EditLibelle2", 100);
  EditMtOrg2 = edit("EditMtOrg2", 0);
  EditMtRachat2 = edit("EditMtRachat2", 0);
  EditDepotInit = edit("EditDepotInit", 0);
  EditRedevance = edit("EditRedevance", 0);
  LabelRedevance = new QLabel("Total redevances TTC", this);
  ComboBoxMonnaie = new QComboBox(this);
  ComboBoxMonnaie->addItems({"E", "F"});
  LabelTotalOrg = label("LabelTotalOrg");
  LabelTotalRachat = label("LabelTotalRachat");
  LabelResteAPayer = label("LabelResteAPayer");
  LabelRestitution = label("LabelRestitution");
  EditDateEch1 = edit("EditDateEch1", 10);
  EditPerDeb = edit("EditPerDeb", 10);
  EditPerFin = edit("EditPerFin", 10);
  EditLoyer = edit("EditLoyer", 0);
  EditAssur1 = edit("EditAssur1", 0);
  EditDateEch2 = edit("EditDateEch2", 10);
  LabelPerDeb2 = label("LabelPerDeb2");
  LabelPerFin2 = label("LabelPerFin2");
  LabelLoyer2 = label("LabelLoyer2");
  EditAssur2 = edit("EditAssur2", 0);
  for (QLineEdit* e : {EditTauxTva, EditMtOrg, EditMtRachat, EditMtOrg2, EditMtRachat2, EditDepotInit, EditRedevance, EditLoyer,
                       EditAssur1, EditAssur2})
    e->setValidator(ValidateurMontantCb(e));
  LabelTotal1 = label("LabelTotal1");
  LabelTotal2 = label("LabelTotal2");
  EditCompteAssur = edit("EditCompteAssur", 13);
  connect(BitBtnChoixAssurance, &QPushButton::clicked, this,
          [this] { ExecuterActionFenetre([this] { ChoisirCompte(EditCompteAssur); }); });
  LabelImmo1 = label("LabelImmo1");
  LabelImmo2 = label("LabelImmo2");
  BitBtnImmo1 = new QPushButton(QString::fromUtf8("&1 - Création..."), this);
  BitBtnImmo2 = new QPushButton(QString::fromUtf8("&2 - Création..."), this);
  DBGridAutreElem = new QTableWidget(0, NbColonnesElement, this);
  DBGridAutreElem->setObjectName("DBGridAutreElem");
  DBGridAutreElem->setHorizontalHeaderLabels({QString::fromUtf8("Libellé"), "Compte", "Taux TVA", QString::fromUtf8("Mt. 1er éché."),
                                              QString::fromUtf8("Mt. 2ième éché.")});
  DBGridAutreElem->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridAutreElem->setItemDelegate(new TDelegueAutresElements(this));
  // A row is checked and written when it is left.
  connect(DBGridAutreElem, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Precedente, int) {
    if (!FChargement && Precedente >= 0 && Precedente != Ligne)
      ExecuterActionFenetre([this, Precedente] { ValiderElement(Precedente); });
  });
  LabelTotalElem1 = label("LabelTotalElem1");
  LabelTotalElem2 = label("LabelTotalElem2");
  BitBtnAjouterElement = new QPushButton(QString::fromUtf8("A&jouter un élément"), this);
  BitBtnSupprimerElement = new QPushButton(QString::fromUtf8("&Supprimer un élémént"), this);
  connect(BitBtnAjouterElement, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { AjouterElement(); }); });
  connect(BitBtnSupprimerElement, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { SupprimerElement(); }); });
  for (QLabel*& l : LabelsVehicule) l = new QLabel(this);
  BitBtnVehicule = new QPushButton("...", this);
  BitBtnVehicule->setToolTip(QString::fromUtf8("Gestion des véhicules"));
  BitBtnRazVehicule = new QPushButton("RAZ", this);
  BitBtnRazVehicule->setToolTip(QString::fromUtf8("Supprimer le lien avec la gestion des véhicules"));
  connect(BitBtnVehicule, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirVehicule(); }); });
  connect(BitBtnRazVehicule, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { SupprimerLienVehicule(); }); });
  BitBtnRachat1 = new QPushButton("Rachat", this);
  BitBtnRachat2 = new QPushButton("Rachat", this);
  for (QPushButton* b : {BitBtnRachat1, BitBtnRachat2}) b->hide();
  Navigateur = NavigateurFicheContrat(this, FSourceListe);
  BitBtnChercher = new QPushButton("&Chercher...", this);
  BitBtnChercher->setObjectName("BitBtnChercher");
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Chercher(); }); });
  BitBtnAmortissement = new QPushButton("&Amortissement", this);
  BitBtnEdition = new QPushButton("&Edition", this);
  BitBtnFermer = new QPushButton("&Fermer", this);
  // The print is given only the contract's number, so the fields are recorded first; a refused
  // record prints nothing.
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      if (Enregistrer()) ImprimerEtatContratCreditBail(this, ecbCaracteristique, FTypeFinancement, FNumero);
    });
  });
  BoutonGED = new TBoutonGED(this);
  BoutonGED->setObjectName("BoutonGED");
  BoutonGED->FctCode = "RCRB";
  BoutonGED->Menus = {lmOuvrirDoc, lmLierDoc, lmSupprimerLien, lmCollerDoc};
  BoutonGED->ExerciceGED = tegN;
  BoutonGED->setVisible(BoutonGED->GedAutorisee());
  // The link is read again each time the menu is about to open, as it may have changed since the
  // contract was loaded. The search criteria and the account are those of the contract shown at
  // that moment.
  BoutonGED->SurAvantPopup = [this](int32_t& DaaId, int32_t&, std::string&) {
    DaaId = FNumero.empty() ? -1 : DocumentCreditBail(FNumero);
    BoutonGED->Criteres = FormaterCriteresGED("DAZ-CréditBail", FNumero);
    BoutonGED->Compte = Trim(EditCompte->text().toStdString());
  };
  // A document linked or pasted, or the link removed: stored with the contract at once.
  const auto lier = [this](int32_t DaaId) {
    // Without a contract there is no row on which to store the link.
    if (FNumero.empty()) return;
    ExecuterActionFenetre([this, DaaId] { EnregistrerDocumentCreditBail(FNumero, DaaId); });
  };
  // A negative number is not a document: it is ignored here, so that only the explicit removal
  // below can clear a stored link.
  BoutonGED->SurApresLierDoc = [lier](int32_t DaaId) {
    if (DaaId >= 0) lier(DaaId);
  };
  BoutonGED->SurCollerDoc = BoutonGED->SurApresLierDoc;
  BoutonGED->SurSupprimerLien = [this, lier](QObject*, int32_t& DaaId) {
    if (FNumero.empty() || KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer ce lien ?", mtConfirmation, mbYesNo) != mrYes)
      return;
    // The button's own number is cleared through the reference, along with the stored one, so the
    // two agree.
    DaaId = -1;
    lier(-1);
  };
  // In a dialog, Qt makes push buttons automatic defaults, and Enter typed in a field would then
  // click one of them.
  for (QPushButton* b : {BitBtnChercher, BitBtnChoixTva, BitBtnChoixCompte, BitBtnChoixFournisseur, BitBtnChoixAssurance, BitBtnEdition, BitBtnVehicule, BitBtnRazVehicule, BitBtnAjouterElement, BitBtnSupprimerElement, BitBtnDateRachat, BitBtnImmo1, BitBtnImmo2, BitBtnAmortissement, BitBtnFermer})
    b->setAutoDefault(false);

  // The date cascade on leaving the fields that drive it.
  const auto cascade = [this](bool DepuisDuree) {
    return [this, DepuisDuree] {
      if (!FChargement) ExecuterActionFenetre([this, DepuisDuree] { RecalculerDates(DepuisDuree); });
    };
  };
  // Leaving one of them runs it once the user has typed in it: a field only passed through leaves the contract's
  // dates as they are (an origin date never entered does not give a buy-back date of 1900).
  const auto tapee = [cascade](QLineEdit* Edit, bool DepuisDuree) {
    return [Edit, suite = cascade(DepuisDuree)] {
      // Qt sets this flag for typing and clears it in setText. A date filled in by the program
      // therefore does not start the cascade when the user walks through it.
      if (!Edit->isModified()) return;
      // Cleared before the step runs, since editingFinished can come once for Enter and again when
      // the field loses the focus.
      Edit->setModified(false);
      suite();
    };
  };
  connect(EditDateOrg, &QLineEdit::editingFinished, this, tapee(EditDateOrg, true));
  connect(EditDuree, &QLineEdit::editingFinished, this, tapee(EditDuree, true));
  // The due day has its own step: after the common cascade, QuitterJourEcheance also moves the
  // second due date to that day.
  connect(EditJourEch, &QLineEdit::editingFinished, this, [this] {
    if (FChargement || !EditJourEch->isModified()) return;
    EditJourEch->setModified(false);
    ExecuterActionFenetre([this] { QuitterJourEcheance(); });
  });
  connect(EditDateRachat, &QLineEdit::editingFinished, this, tapee(EditDateRachat, false));
  connect(EditDateEch1, &QLineEdit::editingFinished, this, [this] {
    if (FChargement || !EditDateEch1->isModified()) return;
    EditDateEch1->setModified(false);
    ExecuterActionFenetre([this] { QuitterPremiereEcheance(); });
  });
  // These two only refresh the second period shown; the dates typed are recorded by the next
  // Enregistrer.
  for (QLineEdit* e : {EditPerDeb, EditPerFin})
    connect(e, &QLineEdit::editingFinished, this, [this] {
      if (!FChargement) ExecuterActionFenetre([this] { AfficherPeriodeDeuxiemeEcheance(); });
    });
  // A new periodicity keeps the due dates typed: the end date follows the duration first, so that the post of
  // the first due date's step is not refused for an end date that no longer matches the duration.
  connect(ComboBoxPeriodicite, &QComboBox::currentIndexChanged, this, [this](int Index) {
    // The list gives -1 when nothing is selected, which is brought back to the first label.
    LabelDuree->setText(QString::fromUtf8(LibellesDuree[std::max(0, Index)]));
    if (FChargement) return;
    ExecuterActionFenetre([this] {
      CalculerDateRachat();
      QuitterPremiereEcheance();
    });
  });
  // Only fills the field. Because the text is set by code, leaving the field afterwards does not
  // start the cascade, and the date is recorded with the next Enregistrer.
  connect(BitBtnDateRachat, &QPushButton::clicked, this, [this] { CalculerDateRachat(); });
  for (QLineEdit* e : {EditMtOrg, EditMtRachat, EditMtOrg2, EditMtRachat2, EditDepotInit, EditLoyer, EditAssur1,
                       EditAssur2, EditRedevance})
    connect(e, &QLineEdit::editingFinished, this, [this] {
      if (!FChargement) AfficherTotaux();
    });
  // Qt sends toggled only when the state changes, so Afficher sets the same three widgets itself
  // for a contract whose box is already in the right state.
  connect(CheckBoxTvaRecup, &QCheckBox::toggled, this, [this](bool Coche) {
    EditTauxTva->setEnabled(Coche);
    BitBtnChoixTva->setEnabled(Coche);
    LabelRedevance->setText(Coche ? "Total redevances HT" : "Total redevances TTC");
  });
  // The signal is clicked and not toggled: Afficher and AppliquerGenre check these buttons by code
  // without applying a kind, and with it a recording, once more.
  for (auto [radio, genre] : {std::pair{RadioAucun, 0}, std::pair{RadioVoiture, 1}, std::pair{RadioDeuxBiens, 2}})
    connect(radio, &QRadioButton::clicked, this, [this, genre] { ExecuterActionFenetre([this, genre] { AppliquerGenre(genre); }); });
  for (auto [bouton, bien] : {std::pair{BitBtnImmo1, 1}, std::pair{BitBtnImmo2, 2}})
    connect(bouton, &QPushButton::clicked, this, [this, bien] {
      ExecuterActionFenetre([this, bien] {
        // The asset window gets only the number and the asset's rank, so what is on screen must be
        // stored before it opens.
        if (!Enregistrer()) return;
        // OuvrirImmo, when set, stands in for the window. Either way true means that the asset
        // numbers may have changed and are shown again.
        const bool ok = OuvrirImmo ? OuvrirImmo(FNumero, bien) : [&] {
          TFormAsCreditBailSaisieImmo f(this);
          return f.AfficherFeuille(FNumero, bien);
        }();
        if (ok) AfficherImmos();
      });
    });
  connect(BitBtnAmortissement, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Amortissement(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // A refusal by PeutFermer keeps the window open, whichever way the closing was asked for.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) {
    ExecuterActionFenetre([this, &CanClose] { CanClose = PeutFermer(); });
  };

  // Layout.
  auto* ident = new QFormLayout;
  ident->addRow(QString::fromUtf8("Numéro du contrat :"), EditNumero);
  ident->addRow("Objet :", EditObjet);
  ident->addRow("Organisme :", EditOrganisme);
  auto* compte = new QHBoxLayout;
  compte->addWidget(EditCompte);
  compte->addWidget(BitBtnChoixCompte);
  compte->addWidget(LabelCompte, 1);
  // The accounts that split the commitments of the annex.
  auto* aide = new QLabel("?", this);
  aide->setObjectName("LabelAideCompte");
  aide->setToolTip(QString::fromUtf8("Comptes à utiliser pour la bonne répartition des extra comptables : 6122 pour \"Engagement de "
                                     "crédit-bail mobilier\" et 6125 pour \"Engagement de crédit-bail immobilier\""));
  compte->addWidget(aide);
  ident->addRow("Compte comptable :", compte);
  auto* fournisseur = new QHBoxLayout;
  fournisseur->addWidget(EditCompteFournisseur);
  fournisseur->addWidget(BitBtnChoixFournisseur);
  fournisseur->addWidget(LabelCompteFournisseur, 1);
  ident->addRow("Compte fournisseur :", fournisseur);
  auto* carac = new QFormLayout;
  carac->addRow(QString::fromUtf8("Périodicité :"), ComboBoxPeriodicite);
  carac->addRow("Date d'origine :", EditDateOrg);
  auto* rachat = new QHBoxLayout;
  rachat->addWidget(EditDateRachat);
  rachat->addWidget(BitBtnDateRachat);
  carac->addRow(LabelDateRachat, rachat);
  carac->addRow(LabelDuree, EditDuree);
  carac->addRow(QString::fromUtf8("Jour échéance :"), EditJourEch);
  auto* tva = new QHBoxLayout;
  tva->addWidget(CheckBoxTvaRecup);
  tva->addWidget(new QLabel("Taux :", this));
  tva->addWidget(EditTauxTva);
  tva->addWidget(BitBtnChoixTva);
  carac->addRow(tva);
  carac->addRow(CheckBoxSurete);
  RadioGroupGenre = new QGroupBox(QString::fromUtf8("Voiture de tourisme et biens distincts"), this);
  RadioGroupGenre->setObjectName("RadioGroupGenre");
  auto* genre = new QHBoxLayout(RadioGroupGenre);
  for (QRadioButton* r : {RadioAucun, RadioVoiture, RadioDeuxBiens}) {
    r->setParent(RadioGroupGenre);
    genre->addWidget(r);
  }
  carac->addRow(RadioGroupGenre);
  PageControl = new QTabWidget(this);
  auto* valeurs = new QWidget(PageControl);
  auto* gv = new QGridLayout(valeurs);
  gv->addWidget(new QLabel(QString::fromUtf8("Libellé"), valeurs), 0, 1);
  gv->addWidget(new QLabel("Valeur d'origine", valeurs), 0, 2);
  gv->addWidget(new QLabel("Valeur de rachat", valeurs), 0, 3);
  {
    // From the second row on: the row's title, then its label, original value and purchase value cells.
    const auto titre = [valeurs](const char* Texte) { return new QLabel(QString::fromUtf8(Texte), valeurs); };
    // One line per grid row; a null entry leaves its cell empty. Index l goes to grid row l + 1,
    // as row 0 holds the headings.
    const std::array<std::array<QWidget*, 4>, 8> cellules = {{
        {titre("1er bien"), EditLibelle1, EditMtOrg, EditMtRachat},
        {titre("2ème bien"), EditLibelle2, EditMtOrg2, EditMtRachat2},
        {titre("TOTAL"), nullptr, LabelTotalOrg, LabelTotalRachat},
        {titre("Dépôt initial"), nullptr, nullptr, EditDepotInit},
        {titre("Reste à payer"), nullptr, nullptr, LabelResteAPayer},
        {titre("Restitution dépôt"), nullptr, nullptr, LabelRestitution},
        {LabelRedevance, nullptr, nullptr, EditRedevance},
        {titre("Monnaie"), nullptr, nullptr, ComboBoxMonnaie},
    }};
    for (int l = 0; l < static_cast<int>(cellules.size()); ++l)
      for (int c = 0; c < 4; ++c)
        if (QWidget* w = cellules[static_cast<size_t>(l)][static_cast<size_t>(c)]) gv->addWidget(w, l + 1, c);
  }
  // The amounts are tab 0 and the rents tab 1: Focaliser opens them by these numbers, and
  // AfficherVehicule inserts its tab at 2, so new pages have to come after these two.
  PageControl->addTab(valeurs, "Valeurs");
  auto* loyers = new QWidget(PageControl);
  auto* gl = new QGridLayout(loyers);
  const char* const titres[] = {"Date d'échéance", "Début de période", "Fin de période", "Loyer", "Assurance décès",
                                "Total des autres éléments", "Total échéances"};
  for (int i = 0; i < 7; ++i) gl->addWidget(new QLabel(QString::fromUtf8(titres[i]), loyers), 0, i + 1);
  gl->addWidget(new QLabel(QString::fromUtf8("Première échéance"), loyers), 1, 0);
  gl->addWidget(new QLabel(QString::fromUtf8("Deuxième échéance"), loyers), 2, 0);
  // Column 0 holds the row's title, so the fields start at 1. Both lists follow the order of the
  // headings above them.
  int colonne = 1;
  for (QWidget* w :
       std::initializer_list<QWidget*>{EditDateEch1, EditPerDeb, EditPerFin, EditLoyer, EditAssur1, LabelAutres1, LabelTotal1})
    gl->addWidget(w, 1, colonne++);
  colonne = 1;
  for (QWidget* w :
       std::initializer_list<QWidget*>{EditDateEch2, LabelPerDeb2, LabelPerFin2, LabelLoyer2, EditAssur2, LabelAutres2, LabelTotal2})
    gl->addWidget(w, 2, colonne++);
  gl->addWidget(new QLabel("Compte d'assurance", loyers), 3, 0);
  gl->addWidget(EditCompteAssur, 3, 1);
  gl->addWidget(BitBtnChoixAssurance, 3, 2);
  PageControl->addTab(loyers, "Loyers");
  // Not added to the tabs here: AfficherVehicule inserts and removes it with the kind of the
  // contract.
  PageVoiture = new QWidget(PageControl);
  auto* lv = new QFormLayout(PageVoiture);
  const char* const titresVehicule[] = {"Numéro d'immatriculation :", "Date d'immatriculation :", "Marque :", "Genre :",
                                        "Type de carrosserie :", "Puissance administrative :",
                                        "Date de première mise en circulation :"};
  for (size_t i = 0; i < LabelsVehicule.size(); ++i) lv->addRow(QString::fromUtf8(titresVehicule[i]), LabelsVehicule[i]);
  auto* bv = new QHBoxLayout;
  bv->addWidget(BitBtnVehicule);
  bv->addWidget(BitBtnRazVehicule);
  lv->addRow(bv);
  PageAnalytique = new QWidget(PageControl);
  auto* groupeAna = new QGroupBox(QString::fromUtf8("Paramétrage analytique"), PageAnalytique);
  FrameAnalytique = new TFrameSaisieAnaOri(groupeAna);
  FrameAnalytique->setObjectName("FrameAnalytique");
  (new QVBoxLayout(groupeAna))->addWidget(FrameAnalytique);
  (new QVBoxLayout(PageAnalytique))->addWidget(groupeAna);
  auto* elements = new QWidget(PageControl);
  auto* le = new QVBoxLayout(elements);
  le->addWidget(DBGridAutreElem, 1);
  auto* totauxElem = new QHBoxLayout;
  totauxElem->addWidget(new QLabel("TOTAL", elements));
  totauxElem->addStretch();
  totauxElem->addWidget(LabelTotalElem1);
  totauxElem->addWidget(LabelTotalElem2);
  le->addLayout(totauxElem);
  auto* boutonsElem = new QHBoxLayout;
  boutonsElem->addWidget(BitBtnAjouterElement);
  boutonsElem->addWidget(BitBtnSupprimerElement);
  boutonsElem->addStretch();
  le->addLayout(boutonsElem);
  PageControl->addTab(elements, QString::fromUtf8("Autres éléments"));
  auto* immos = new QWidget(PageControl);
  auto* gi = new QGridLayout(immos);
  gi->addWidget(new QLabel(QString::fromUtf8("N° d'immobilisation"), immos), 0, 1);
  gi->addWidget(new QLabel(" Premier bien", immos), 1, 0);
  gi->addWidget(LabelImmo1, 1, 1);
  gi->addWidget(LabelTypeImmo1, 1, 2);
  gi->addWidget(BitBtnImmo1, 1, 3);
  LabelDeuxiemeBien = new QLabel(QString::fromUtf8(" Deuxième bien"), immos);
  gi->addWidget(LabelDeuxiemeBien, 2, 0);
  gi->addWidget(LabelImmo2, 2, 1);
  gi->addWidget(LabelTypeImmo2, 2, 2);
  gi->addWidget(BitBtnImmo2, 2, 3);
  gi->addWidget(BitBtnRachat1, 1, 4);
  gi->addWidget(BitBtnRachat2, 2, 4);
  // The leased assets only with the dossier's fixed-asset register open.
  if (DataModuleBDDImmo().DatabaseD_IMMO().Connected()) PageControl->addTab(immos, "Immobilisation(s)");
  else immos->hide();
  // The frame exists in both cases, but its content is loaded, checked and recorded only while
  // analytic accounting is active.
  if (GestionAnalytiqueActive()) PageControl->addTab(PageAnalytique, "Analytique");
  else PageAnalytique->hide();
  auto* boutons = new QVBoxLayout;
  boutons->addWidget(Navigateur);
  boutons->addWidget(BitBtnChercher);
  boutons->addWidget(BitBtnAmortissement);
  boutons->addWidget(BitBtnEdition);
  boutons->addWidget(BoutonGED);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* gauche = new QVBoxLayout;
  gauche->addLayout(ident);
  gauche->addLayout(carac);
  gauche->addWidget(PageControl, 1);
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(gauche, 1);
  principal->addLayout(boutons);
  ApresCreation();
}

// The members are destroyed before the base class deletes the child widgets, so the navigator
// would outlive the source it watches. It is detached first, then the source from its list.
TFormAsCreditBail::~TFormAsCreditBail() {
  Navigateur->SetDataSource(nullptr);
  FSourceListe.SetDataSet(nullptr);
}

// An empty number creates a contract, any other opens an existing one. False means that the user
// gave up or the number was taken: nothing has been inserted and FNumero is still empty.
bool TFormAsCreditBail::Preparer(const std::string& NumeroCreditBail) {
  // Read first, as the new contract takes its default accounts from these parameters, and the
  // account choosers use them later.
  ChargerParamCompteCreditBail(FTypeFinancement, FParam);
  FNumero = NumeroCreditBail;
  if (FNumero.empty()) {
    std::string numero;
    bool ok = false;
    // DemanderNumero, when set, replaces the small entry dialog; both routes then meet the same
    // trim and the same checks.
    if (DemanderNumero) {
      ok = DemanderNumero(numero);
    } else {
      TFormAjoutEnreg d(this);
      d.LabelClePrimaire->setText(QString::fromUtf8("Numéro du contrat"));
      d.MaskEditClePrimaire->setMaxLength(40);
      ok = ExecuterModal(d) == mrOk;
      numero = d.CodeSaisi();
    }
    numero = Trim(numero);
    if (!ok || numero.empty()) return false;
    // A number of either type is taken.
    if (CreditBailExiste(numero)) {
      KelMessageDlg::Afficher("Code déjà existant !", mtWarning, mbOKSeul);
      return false;
    }
    const KELValSQL& v = KELValSQLJet::Instance();
    // A contract started from an accounting entry keeps that entry's account; otherwise the
    // default one of the parameters is taken.
    const std::string compte = SaisieComptable ? Compte : FParam.Cbp_Credit_Bail;
    // The VAT of the account at the origin date, recoverable when there is some.
    const Currency taux = TauxTVACompte(compte, SaisieComptable ? Date : 0);
    // The row is stored before the form shows it, so the rest of the form only updates. It starts
    // as monthly (0), of neither kind, without document (-1) or vehicle (0). A rate of 20 gives
    // recoverable VAT at 20; a rate of 0 gives the box unticked. Without an entry, the label is
    // empty, the origin date NULL and the value 0.
    KELBdd::ExecuterSQL(
        "DB_D_REVISION",
        Format("INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT, CPT_CODE, CB_ASSUR_CPT_CODE, CB_FOUR_CPT_CODE, "
               "CB_PERIODICITE, CB_VOIT_TOUR, CB_DEUX_BIENS, CB_TVA_RECUP, CB_TX_TVA, CB_MONNAIE, CB_COCHER, CB_OBJET, "
               "CB_DATE_ORG, CB_MT_ORG, CB_DAA_ID, TVTS_CODE) VALUES (%s, %d, %s, '', %s, 0, FALSE, FALSE, %s, %s, 'E', "
               "FALSE, %s, %s, %s, -1, 0)",
               v.Texte(numero), static_cast<int>(FTypeFinancement), v.Texte(compte), v.Texte(FParam.Cbp_Four_Cb),
               v.Booleen(taux > Currency()), KELValSQL::Double(taux.EnDouble()),
               v.Texte(SaisieComptable ? Libelle.substr(0, 40) : std::string()),
               SaisieComptable && Date > 0 ? v.LaDate(Date) : "NULL",
               KELValSQL::Double(SaisieComptable ? Montant.EnDouble() : 0.0)));
    // The prefilled values serve once: a second contract created from the same form starts blank.
    SaisieComptable = false;
    FNumero = numero;
  } else if (!CreditBailExiste(FNumero)) {
    throw EGestion(Format("%s n'est pas présent dans la base !",
                          FTypeFinancement == tfLocationFinanciere ? "La location financière" : "Le crédit-bail"));
  }
  // Both routes load from the database, so a new contract shows what was stored. The list comes
  // after, because it is positioned on FNumero.
  ChargerContrat(FNumero);
  OuvrirListe();
  return true;
}

// The single way to change contract, used on opening, by the navigator and by the search. It
// records nothing: whoever calls it must first have got the agreement of PeutFermer.
void TFormAsCreditBail::ChargerContrat(const std::string& Numero) {
  FNumero = Numero;
  // The kind applied: a contract of two assets has its second-asset row before it is shown, so that the row is part
  // of the contract as displayed and no change of its characteristics.
  AjouterBiensDistinctsCreditBail(FNumero);
  // Two readings of the same rows: the first follows each recording, the second stays as the
  // reference with which QuestionCalculerAmortissement compares.
  CBEnCours.SetNumeroCreditBail(FNumero);
  CBDebut.SetNumeroCreditBail(FNumero);
  BoutonGED->SetDaaId(DocumentCreditBail(FNumero));
  Afficher();
}

// Reads again the list behind the navigator and places it on the contract shown. A move first asks
// PeutFermer and then loads the contract reached. With MasquerTermines the list keeps only the
// contracts not ended at the revision date.
void TFormAsCreditBail::OuvrirListe() {
  OuvrirListeFicheContrat(
      FListe, FSourceListe, FPositionnement,
      Format("SELECT CB_CODE, CB_OBJET, CB_ORG, CPT_CODE FROM CREDIT_BAIL WHERE CB_TYPE_FINANCEMENT = %d%s ORDER BY CB_CODE",
             static_cast<int>(FTypeFinancement), MasquerTermines ? " AND " + ConditionCreditBailNonTermine() : std::string()),
      {{"CB_CODE", "Numéro du contrat"}, {"CB_OBJET", "Objet"}, {"CB_ORG", "Organisme"}, {"CPT_CODE", "Compte"}}, "CB_CODE", FNumero,
      [this] { return PeutFermer(); }, [this](const std::string& Numero) { ChargerContrat(Numero); });
}

void TFormAsCreditBail::Chercher() {
  // The current element row and the fields are stored first, so that the list read just after
  // shows them and no refused entry is left behind.
  if (!ValiderElement(DBGridAutreElem->currentRow()) || !Enregistrer()) return;
  OuvrirListe();
  std::string choisi;
  if (!ChoisirNumeroDansListe(FSourceListe, "CB_CODE", "Numéro du contrat", FPositionnement, choisi)) return;
  // Choosing the contract already shown changes nothing, and its fields are not loaded again.
  if (choisi == FNumero) return;
  // Leaving the contract shown as a move of the navigator does; refused, the list goes back to it.
  if (PeutFermer()) ChargerContrat(choisi);
  OuvrirListe();
}

// Taux is written only after a choice, so a caller that gets false still holds its own value.
bool TFormAsCreditBail::ChoisirTauxTva(Currency& Taux) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT TVA_TAUX, TVA_CODE, TVA_LIB, TVA_DATE_VALIDITE FROM TVA ORDER BY TVA_CODE, TVA_DATE_VALIDITE");
  q->FieldByName("TVA_TAUX").SetDisplayLabel("Taux");
  q->FieldByName("TVA_CODE").SetDisplayLabel("Code T.V.A.");
  q->FieldByName("TVA_LIB").SetDisplayLabel("Libellé");
  // The validity date only sorts the rows of one code; it is not shown among the columns to choose
  // from.
  q->FieldByName("TVA_DATE_VALIDITE").SetVisible(false);
  if (!ChoisirDansLignes(*q, "Sélection", "Taux T.V.A.", "TVA_CODE")) return false;
  // The query is read after the choice, on the row where ChoisirDansLignes has left it.
  Taux = q->FieldByName("TVA_TAUX").AsCurrency();
  return true;
}

// Called by the "..." button while the cell is being edited. Only the account and the rate have a
// chooser; other columns return without a change.
void TFormAsCreditBail::ChoisirDansCellule(int Colonne, QLineEdit* Editeur) {
  const int ligne = DBGridAutreElem->currentRow();
  if (ligne < 0 || !Editeur) return;
  std::string texte;
  if (Colonne == ceCompte) {
    const std::string racine = FParam.Cbp_Autre_Elem;
    std::string code, libelle;
    // With a root in the parameters, the chart is limited to the accounts from that root to
    // CompteFinRacine of it; without one, the whole chart is offered.
    const bool choisi = Trim(racine).empty()
                            ? AfficherPlanComptable(Trim(Editeur->text().toStdString()), code, libelle)
                            : AfficherPlanComptable(Trim(Editeur->text().toStdString()), Trim(racine),
                                                    CompteFinRacine(Trim(racine)), code, libelle);
    if (!choisi || code.empty()) return;
    texte = code;
  } else if (Colonne == ceTauxTva) {
    Currency taux;
    if (!ChoisirTauxTva(taux)) return;
    texte = MontantCb(taux);
  } else {
    return;
  }
  Editeur->setText(QCb(texte));
  // The cell gets the text as well as its editor, since ValiderElement reads the cells and not an
  // editor still open.
  if (QTableWidgetItem* item = DBGridAutreElem->item(ligne, Colonne)) item->setText(QCb(texte));
}

// Gives back the number of the contract shown at the end, which the navigator or the search may
// have changed since the opening, or an empty text when none was opened.
std::string TFormAsCreditBail::AfficherFeuille(const std::string& NumeroCreditBail) {
  if (!Preparer(NumeroCreditBail)) return std::string();
  ExecuterModal(*this);
  return FNumero;
}

void TFormAsCreditBail::Afficher() {
  // Raised for the whole filling: otherwise setting the periodicity would start a date calculation
  // and a recording from fields only half filled.
  const TDrapeauLeve fin(FChargement);
  TCreditBail& c = CBEnCours;
  c.Rafraichir();
  EditNumero->setText(QCb(c.Cb_Code));
  EditObjet->setText(QCb(c.Cb_Objet));
  EditOrganisme->setText(QCb(c.Cb_Org));
  EditCompte->setText(QCb(c.Cpt_Code));
  EditCompteFournisseur->setText(QCb(c.Cb_Four_Cpt_Code));
  // An account not stored shows the default one of the parameters. Enregistrer passes the text and
  // that default through CompteAssuranceAEnregistrer before comparing it with the column.
  EditCompteAssur->setText(QCb(c.Cb_Assur_Cpt_Code.empty() ? FParam.Cbp_Assur : c.Cb_Assur_Cpt_Code));
  ComboBoxPeriodicite->setCurrentIndex(static_cast<int>(c.Cb_Periodicite));
  // Set here too, as the list sends no change when the new contract has the periodicity of the
  // previous one.
  LabelDuree->setText(QString::fromUtf8(LibellesDuree[static_cast<int>(c.Cb_Periodicite)]));
  EditDateOrg->setText(QCb(DateCb(c.Cb_Date_Org)));
  EditDateRachat->setText(QCb(DateCb(c.Cb_Date_Rachat)));
  EditDuree->setText(QString::number(c.Cb_Duree));
  EditJourEch->setText(QString::number(c.Cb_Jour_Ech));
  CheckBoxTvaRecup->setChecked(c.Cb_Tva_Recup);
  EditTauxTva->setEnabled(c.Cb_Tva_Recup);
  BitBtnChoixTva->setEnabled(c.Cb_Tva_Recup);
  LabelRedevance->setText(c.Cb_Tva_Recup ? "Total redevances HT" : "Total redevances TTC");
  EditTauxTva->setText(QCb(MontantCb(c.Cb_Tx_TVA)));
  CheckBoxSurete->setChecked(c.Cb_Surete);
  (c.Cb_Deux_Biens ? RadioDeuxBiens : c.Cb_Voit_Tour ? RadioVoiture : RadioAucun)->setChecked(true);
  EditLibelle1->setText(QCb(c.DeuxBiens.Cbbd_Libelle_1));
  EditMtOrg->setText(QCb(MontantCb(c.Cb_Mt_Org)));
  EditMtRachat->setText(QCb(MontantCb(c.Cb_Mt_Rachat)));
  EditLibelle2->setText(QCb(c.DeuxBiens.Cbbd_Libelle_2));
  EditMtOrg2->setText(QCb(MontantCb(c.DeuxBiens.Cbbd_Mt_Org_2)));
  EditMtRachat2->setText(QCb(MontantCb(c.DeuxBiens.Cbbd_Mt_Rachat_2)));
  // The second asset can be typed only for a contract of two assets; AppliquerGenre keeps the same
  // rule when the kind changes.
  for (QLineEdit* e : {EditLibelle2, EditMtOrg2, EditMtRachat2}) e->setEnabled(c.Cb_Deux_Biens);
  EditDepotInit->setText(QCb(MontantCb(c.Cb_Depot_Init)));
  EditRedevance->setText(QCb(MontantCb(c.Cb_Redevance)));
  // A currency other than 'F', an empty one included, shows as the first entry, "E".
  ComboBoxMonnaie->setCurrentIndex(c.Cb_Monnaie == 'F' ? 1 : 0);
  EditDateEch1->setText(QCb(DateCb(c.Cb_Date_Ech_1)));
  EditPerDeb->setText(QCb(DateCb(c.Cb_Date_Per_Ech_Deb)));
  EditPerFin->setText(QCb(DateCb(c.Cb_Date_Per_Ech_Fin)));
  EditLoyer->setText(QCb(MontantCb(c.Cb_Loyer)));
  EditAssur1->setText(QCb(MontantCb(c.Cb_Mt_Assur_1)));
  EditDateEch2->setText(QCb(DateCb(c.Cb_Date_Ech_2)));
  EditAssur2->setText(QCb(MontantCb(c.Cb_Mt_Assur_2)));
  // The elements come before the totals, which add up their sums, and the radio buttons above are
  // set before the vehicle page, which looks at them.
  ChargerElements();
  AfficherTotaux();
  AfficherImmos();
  AfficherVehicule();
  // The sections are read from the row by a query of their own and handed to the frame, which
  // keeps them until Enregistrer compares them.
  if (GestionAnalytiqueActive()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT SEC_N1, SEC_N2, SEC_N3, CR_CODE FROM CREDIT_BAIL WHERE CB_CODE = " +
                             KELValSQLJet::Instance().Texte(FNumero));
    if (!q->Eof())
      FrameAnalytique->Afficher(q->FieldByName("SEC_N1").AsString(), q->FieldByName("SEC_N2").AsString(),
                                q->FieldByName("SEC_N3").AsString(), q->FieldByName("CR_CODE").AsString());
  }
}

void TFormAsCreditBail::ChoisirCompte(QLineEdit* Edit) {
  std::string code, libelle;
  bool choisi = false;
  if (Edit == EditCompteFournisseur) {
    // The supplier chooser offers three ranges: the default supplier range, the accounts in 40 and
    // those in 51.
    TFourchettes f;
    FourchettesParDefaut(f);
    std::vector<std::string> plages{f[1].Deb + ";" + f[1].Fin, "40;40ZZZZZZZZZZ", "51;51ZZZZZZZZZZ"};
    const std::string& p = FParam.Cbp_Four_Cb;
    // The parameter's first character tells which range it narrows, the other two staying as they
    // are. With "401" the range is 1, and "40;40ZZZZZZZZZZ" becomes "401;" followed by
    // CompteFinRacine of "401". An empty parameter, or one that begins otherwise, narrows none.
    const int plage = p.empty() ? -1 : p[0] == 'F' ? 0 : p[0] == '4' ? 1 : p[0] == '5' ? 2 : -1;
    if (plage >= 0) plages[static_cast<size_t>(plage)] = p + ";" + CompteFinRacine(p);
    choisi = AfficherPlanComptable(TexteCb(Edit), plages, code, libelle);
  } else {
    const std::string racine = Edit == EditCompteAssur ? FParam.Cbp_Assur : FParam.Cbp_Credit_Bail;
    choisi = racine.empty() ? AfficherPlanComptable(TexteCb(Edit), code, libelle)
                            : AfficherPlanComptable(TexteCb(Edit), racine, CompteFinRacine(racine), code, libelle);
  }
  // Giving up, or a choice without a code, leaves the field as it was.
  if (!choisi || code.empty()) return;
  Edit->setText(QCb(code));
}

void TFormAsCreditBail::AfficherVehicule() {
  CBEnCours.Rafraichir();
  // The tab only for a passenger car.
  const bool voiture = RadioVoiture->isChecked();
  // indexOf gives -1 while the page is not a tab, and serves as the test: the page is neither
  // inserted twice nor removed when absent.
  const int index = PageControl->indexOf(PageVoiture);
  if (voiture && index < 0) PageControl->insertTab(2, PageVoiture, "Voiture de tourisme");
  // removeTab takes the tab away without deleting the page, so the same page can be inserted again
  // later.
  if (!voiture && index >= 0) PageControl->removeTab(index);
  const TInfoVehiculeTourisme& v = CBEnCours.FInfoVehiculeTourisme;
  const std::array<std::string, 7> valeurs{v.Cbvt_Immat, DateCb(v.Cbvt_Date_Immat), v.Cbvt_Marque, v.Cbvt_Genre,
                                           v.Cbvt_Carrosserie, v.Cbvt_Puissance, DateCb(v.Cbvt_Date_Circul)};
  for (size_t i = 0; i < LabelsVehicule.size(); ++i) LabelsVehicule[i]->setText(QCb(valeurs[i]));
  // There is a link to remove only when the contract holds a vehicle code; details of its own
  // without a code do not count.
  BitBtnRazVehicule->setEnabled(CBEnCours.FTvtsCode != 0);
}

void TFormAsCreditBail::ChoisirVehicule() {
  // The contract is recorded first, so the kind chosen is stored and CBEnCours holds its present
  // link before the chooser opens.
  if (!ChoixVehicule() || !Enregistrer()) return;
  // The vehicle offered first is the one linked, or else one of the vehicle records with the
  // registration the contract carries; 0 when neither exists.
  int32_t vehicule = CBEnCours.FTvtsCode;
  if (vehicule == 0 && !Trim(CBEnCours.FInfoVehiculeTourisme.Cbvt_Immat).empty()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT TVTS_CODE FROM TVTS WHERE TVTS_IMMAT = " +
                             KELValSQLJet::Instance().Texte(CBEnCours.FInfoVehiculeTourisme.Cbvt_Immat));
    if (!q->Eof()) vehicule = q->Fields()[0]->AsInteger();
  }
  // The chooser takes the code in and gives its choice back in the same variable. A code that is
  // not above 0 links nothing.
  if (!ChoixVehicule()(this, vehicule) || vehicule <= 0) return;
  try {
    LierVehiculeCreditBail(FNumero, vehicule);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
    return;
  }
  AfficherVehicule();
}

void TFormAsCreditBail::SupprimerLienVehicule() {
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer le lien qui est fait avec la gestion des "
                              "véhicules ?\r\nRemarque: Cela ne supprimera pas les informations de la gestion des "
                              "véhicules.",
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  // The contract's own vehicle rows go with the link, so the page shows none of the former details
  // afterwards.
  DelierVehiculeCreditBail(FNumero);
  AfficherVehicule();
}

void TFormAsCreditBail::ChargerElements() {
  // The former value is put back at the end rather than false, as Afficher calls this while the
  // flag is already raised and must find it raised on return.
  const bool chargement = FChargement;
  FChargement = true;
  CBEnCours.RafraichirListeAutreElement();
  const TListeAutreElement& l = CBEnCours.ListeAutreElement;
  DBGridAutreElem->setRowCount(l.Count());
  for (int32_t i = 0; i < l.Count(); ++i) {
    const TLigneAutreElement e = l.Lire(i);
    const std::string cellules[NbColonnesElement] = {e.Cbae_Libelle, e.Cpt_Code, MontantCb(e.Cbae_Tx_TVA),
                                                     MontantCb(e.Cbae_Mt_1), MontantCb(e.Cbae_Mt_2)};
    for (int k = 0; k < NbColonnesElement; ++k) {
      auto* item = new QTableWidgetItem(QCb(cellules[k]));
      if (k >= ceTauxTva) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The counter of the stored row is kept in each of its cells; ValiderElement and
      // SupprimerElement take it from the label cell.
      item->setData(Qt::UserRole, e.Cbae_Code);
      // The text is taken back from the item itself, so the later comparison is between two texts
      // of the same form.
      item->setData(RoleTexteCharge, item->text());
      DBGridAutreElem->setItem(i, k, item);
    }
  }
  LabelTotalElem1->setText(QCb(MontantCb(l.Total().Cbae_Mt_1)));
  LabelTotalElem2->setText(QCb(MontantCb(l.Total().Cbae_Mt_2)));
  // The rents page repeats these sums, so both pages are refreshed together.
  LabelAutres1->setText(LabelTotalElem1->text());
  LabelAutres2->setText(LabelTotalElem2->text());
  FChargement = chargement;
}

// The new row lives only in the grid: it is inserted in the database by ValiderElement, when it is
// left or when the contract is changed or closed.
void TFormAsCreditBail::AjouterElement() {
  if (!Enregistrer()) return;
  // Counts the stored elements, to propose the next rank: contract "A12" with two elements gets
  // "A12 - Autre élément N°: 3". It is only a label; the row's key is a counter of the database.
  const int32_t nombre = KELBdd::CompterNbEnregRequete(
      "DB_D_REVISION", "SELECT CBAE_CODE FROM CB_AUTRE_ELEMENT WHERE CB_CODE = " + KELValSQLJet::Instance().Texte(FNumero));
  const int r = DBGridAutreElem->rowCount();
  // Raised while the row is half built, as ValiderElement would read cells that do not exist yet.
  FChargement = true;
  DBGridAutreElem->insertRow(r);
  const std::string libelle = Format("%s - Autre élément N°: %d", FNumero, nombre + 1);
  const std::string cellules[NbColonnesElement] = {libelle.substr(0, 40), "", "0,00", "0,00", "0,00"};
  for (int k = 0; k < NbColonnesElement; ++k) {
    auto* item = new QTableWidgetItem(QCb(cellules[k]));
    // Code 0: not stored yet.
    item->setData(Qt::UserRole, 0);
    DBGridAutreElem->setItem(r, k, item);
  }
  FChargement = false;
  PageControl->setCurrentWidget(DBGridAutreElem->parentWidget());
  DBGridAutreElem->setCurrentCell(r, ceLibelle);
}

// Checks one row and stores it. False means that a message was shown and the row is still to be
// corrected, and the callers then stop what they were doing.
bool TFormAsCreditBail::ValiderElement(int Ligne) {
  // No current row, as in an empty grid, gives -1: there is nothing to check and the caller goes
  // on.
  if (Ligne < 0 || Ligne >= DBGridAutreElem->rowCount()) return true;
  const auto texte = [this, Ligne](int C) { return DBGridAutreElem->item(Ligne, C)->text().toStdString(); };
  // Brings a cell to the form TryStrToCurr is given here: "1 234.5" is read as "1234,5". A text
  // that cannot be read counts as 0.
  const auto montant = [&texte](int C) {
    std::string t;
    for (char c : texte(C))
      if (c != ' ') t += c == '.' ? ',' : c;
    Currency m;
    return TryStrToCurr(t, m) ? m : Currency();
  };
  const TResultatControle r =
      ControlerAutreElement(texte(ceLibelle), texte(ceCompte), montant(ceTauxTva), montant(ceMt1), montant(ceMt2));
  if (!r.Accepte()) {
    KelMessageDlg::Afficher(r.Message, mtWarning, mbOKSeul);
    PageControl->setCurrentWidget(DBGridAutreElem->parentWidget());
    // The check names the column at fault, and the cell is made current once its page is in front.
    DBGridAutreElem->setCurrentCell(Ligne, r.Colonne);
    return false;
  }
  const KELValSQL& v = KELValSQLJet::Instance();
  const int32_t code = DBGridAutreElem->item(Ligne, ceLibelle)->data(Qt::UserRole).toInt();
  const auto d = [&montant](int C) { return KELValSQL::Double(montant(C).EnDouble()); };
  if (code > 0) {
    // A stored element writes only the cells changed since it was shown: a row passed through keeps its amounts to
    // their last decimal and a rate it never had.
    const auto change = [this, Ligne](int C) {
      const QTableWidgetItem* i = DBGridAutreElem->item(Ligne, C);
      return i->text() != i->data(RoleTexteCharge).toString();
    };
    std::string liste;
    const auto colonne = [&](int C, const char* Nom, const std::string& Valeur) {
      // Adds "column = value" for a cell that changed. When only the first amount was edited, the
      // statement sets CBAE_MT_1 and nothing else.
      if (change(C)) liste += (liste.empty() ? "" : ", ") + std::string(Nom) + " = " + Valeur;
    };
    colonne(ceLibelle, "CBAE_LIBELLE", v.Texte(Trim(texte(ceLibelle))));
    colonne(ceCompte, "CPT_CODE", v.Texte(Trim(texte(ceCompte))));
    colonne(ceTauxTva, "CBAE_TX_TVA", d(ceTauxTva));
    colonne(ceMt1, "CBAE_MT_1", d(ceMt1));
    colonne(ceMt2, "CBAE_MT_2", d(ceMt2));
    // Nothing changed: no write and no reload, so merely walking through the rows does not rebuild
    // the grid.
    if (liste.empty()) return true;
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CB_AUTRE_ELEMENT SET " + liste + " WHERE CBAE_CODE = " + std::to_string(code));
  } else
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CB_AUTRE_ELEMENT (CB_CODE, CBAE_LIBELLE, CPT_CODE, CBAE_TX_TVA, "
                                         "CBAE_MT_1, CBAE_MT_2) VALUES (" + v.Texte(FNumero) + ", " +
                                             v.Texte(Trim(texte(ceLibelle))) + ", " + v.Texte(Trim(texte(ceCompte))) +
                                             ", " + d(ceTauxTva) + ", " + d(ceMt1) + ", " + d(ceMt2) + ")");
  // The reload gives an inserted row its counter and each cell a new reference text. Without it,
  // the next check of that row would insert it a second time.
  ChargerElements();
  AfficherTotaux();
  return true;
}

void TFormAsCreditBail::SupprimerElement() {
  const int r = DBGridAutreElem->currentRow();
  if (r < 0) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtWarning, mbYesNo) != mrYes) return;
  const int32_t code = DBGridAutreElem->item(r, ceLibelle)->data(Qt::UserRole).toInt();
  // A row not stored yet has no counter and nothing to delete; the reload below is enough to make
  // it disappear.
  if (code > 0) KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CB_AUTRE_ELEMENT WHERE CBAE_CODE = " + std::to_string(code));
  ChargerElements();
  AfficherTotaux();
}

void TFormAsCreditBail::AfficherImmos() {
  // The asset window and the kind write to the database directly, so the contract is read again
  // before its numbers are shown.
  CBEnCours.Rafraichir();
  const bool deux = CBEnCours.Cb_Deux_Biens;
  LabelImmo1->setText(QCb(CBEnCours.NumImmoPremierBien()));
  LabelImmo2->setText(QCb(CBEnCours.NumImmoDeuxiemeBien()));
  // An asset number already kept turns the button from creation to modification; the same window
  // opens in both cases.
  BitBtnImmo1->setText(QString::fromUtf8(CBEnCours.NumImmoPremierBien().empty() ? "&1 - Création..." : "Mod&ification..."));
  BitBtnImmo2->setText(QString::fromUtf8(CBEnCours.NumImmoDeuxiemeBien().empty() ? "&2 - Création..." : "M&odification..."));
  static const char* const types[] = {"AUCUN", "TERRAINS", "CONSTRUCTIONS", "MATERIEL", "AUTRE"};
  // The type serves as an index into the five names; the clamp keeps an unexpected value inside
  // the table.
  LabelTypeImmo1->setText(types[std::clamp(static_cast<int>(CBEnCours.TypeImmoPremierBien()), 0, 4)]);
  LabelTypeImmo2->setText(types[std::clamp(static_cast<int>(CBEnCours.TypeImmoDeuxiemeBien()), 0, 4)]);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelDeuxiemeBien, LabelImmo2, LabelTypeImmo2, BitBtnImmo2}) w->setVisible(deux);
}

void TFormAsCreditBail::AfficherTotaux() {
  const bool deux = RadioDeuxBiens->isChecked();
  // The second asset counts only for a contract of two assets, even if its disabled fields still
  // hold amounts.
  const Currency org = KELFormater::ArrondiMonnetaire(LireMontantCreditBail(EditMtOrg) +
                                                      (deux ? LireMontantCreditBail(EditMtOrg2) : Currency()));
  const Currency rachat = KELFormater::ArrondiMonnetaire(LireMontantCreditBail(EditMtRachat) +
                                                         (deux ? LireMontantCreditBail(EditMtRachat2) : Currency()));
  LabelTotalOrg->setText(QCb(MontantCb(org)));
  LabelTotalRachat->setText(QCb(MontantCb(rachat)));
  // The initial deposit is set against the purchase value. With a purchase of 1 000 and a deposit
  // of 1 500 the difference is -500: 0 remains to be paid and 500 is given back. With a deposit of
  // 400, 600 remains and nothing is given back.
  const Currency d = KELFormater::ArrondiMonnetaire(rachat - LireMontantCreditBail(EditDepotInit));
  LabelResteAPayer->setText(QCb(MontantCb(d >= Currency() ? d : Currency())));
  LabelRestitution->setText(QCb(MontantCb(d >= Currency() ? Currency() : Currency() - d)));
  const TListeAutreElement& el = CBEnCours.ListeAutreElement;
  LabelTotal1->setText(QCb(MontantCb(KELFormater::ArrondiMonnetaire(
      LireMontantCreditBail(EditLoyer) + LireMontantCreditBail(EditAssur1) + el.Total().Cbae_Mt_1))));
  // Calculated by the contract as last read, not from the rent field, so a rent just typed changes
  // it only after a recording. The first total, on the other hand, takes the field.
  const Currency loyer2 = CBEnCours.Echeancier().CalculerMontantEcheance();
  LabelLoyer2->setText(QCb(MontantCb(loyer2)));
  LabelTotal2->setText(
      QCb(MontantCb(KELFormater::ArrondiMonnetaire(loyer2 + LireMontantCreditBail(EditAssur2) + el.Total().Cbae_Mt_2))));
  const TPeriode p = CBEnCours.CalculerPeriodeDeuxiemeEcheance();
  LabelPerDeb2->setText(QCb(p.Deb > 0 ? DateToStr(p.Deb) : "00/00/0000"));
  LabelPerFin2->setText(QCb(p.Fin > 0 ? DateToStr(p.Fin) : "00/00/0000"));
}

// A picture of the fields as they are typed, recorded or not, for the date steps and the checks.
// An unreadable date or number comes out as 0, and a periodicity not selected as -1.
TSaisieCreditBail TFormAsCreditBail::Saisie() const {
  TSaisieCreditBail s;
  s.Type = FTypeFinancement;
  s.Compte = Trim(TexteCb(EditCompte));
  s.Periodicite = ComboBoxPeriodicite->currentIndex();
  s.Duree = LireEntier(EditDuree);
  s.JourEch = LireEntier(EditJourEch);
  s.DateOrg = LireDate(EditDateOrg);
  s.DateRachat = LireDate(EditDateRachat);
  s.DateEch1 = LireDate(EditDateEch1);
  s.DateEch2 = LireDate(EditDateEch2);
  s.PerDeb = LireDate(EditPerDeb);
  s.PerFin = LireDate(EditPerFin);
  s.Monnaie = ComboBoxMonnaie->currentText().toStdString();
  s.MtOrg = LireMontantCreditBail(EditMtOrg);
  s.Redevance = LireMontantCreditBail(EditRedevance);
  s.Loyer = LireMontantCreditBail(EditLoyer);
  return s;
}

// The flag is raised so that the new texts are taken as a display and not as an entry. It is
// lowered outright at the end, so this is not for use inside a loading.
void TFormAsCreditBail::AfficherDates(const TSaisieCreditBail& S) {
  FChargement = true;
  EditDateRachat->setText(QCb(DateCb(S.DateRachat)));
  EditDateEch1->setText(QCb(DateCb(S.DateEch1)));
  EditDateEch2->setText(QCb(DateCb(S.DateEch2)));
  EditPerDeb->setText(QCb(DateCb(S.PerDeb)));
  EditPerFin->setText(QCb(DateCb(S.PerFin)));
  FChargement = false;
}

// The steps work on a copy of the fields, and the result is shown and then recorded. DepuisDuree
// also works out the end date from the duration; otherwise only the due dates follow. False tells
// the caller that nothing more should be derived.
bool TFormAsCreditBail::RecalculerDates(bool DepuisDuree) {
  TSaisieCreditBail s = Saisie();
  // After a change of the end date or due day, no duration means there is nothing to calculate
  // from, and no message is wanted.
  if (!DepuisDuree && s.Duree == 0) return false;
  const TResultatControle r = DepuisDuree ? RecalculerDepuisDuree(s) : RecalculerDatesEcheances(s);
  if (!r.Accepte()) {
    // A duration of 0 only when it is the field left; elsewhere the cascade waits for one.
    if (r.Champ == tccDuree && focusWidget() != EditDuree && sender() != EditDuree) return false;
    KelMessageDlg::Afficher(r.Message, r.Champ == tccDuree ? mtError : mtWarning, mbOKSeul);
    Focaliser(r.Champ);
    return false;
  }
  AfficherDates(s);
  // Recorded after the dates are displayed, since Enregistrer reads the fields. A refusal leaves
  // the new dates on screen for correction.
  if (!Enregistrer()) return false;
  AfficherTotaux();
  return true;
}

void TFormAsCreditBail::QuitterJourEcheance() {
  if (!RecalculerDates(false)) return;
  // Read again after the cascade, which may just have replaced the second due date.
  const TSaisieCreditBail s = Saisie();
  {
    const TDrapeauLeve fin(FChargement);
    EditDateEch2->setText(QCb(DateCb(DeuxiemeEcheanceAuJour(s.DateEch2, s.JourEch))));
  }
  AfficherPeriodeDeuxiemeEcheance();
}

void TFormAsCreditBail::CalculerDateRachat() {
  const TSaisieCreditBail s = Saisie();
  // Without a duration the date typed is kept. With one, the end date is replaced by the one
  // counted from the origin date in the selected periodicity.
  if (s.Duree != 0) EditDateRachat->setText(QCb(DateCb(CalculerDateFin(s.Periodicite, s.Duree, s.DateOrg))));
}

void TFormAsCreditBail::QuitterPremiereEcheance() {
  // The calculation below works on CBEnCours and not on the fields. The recording stores the first
  // due date and reads the contract again, so that it starts from the date just typed.
  if (!Enregistrer()) return;
  // One period from the first due date, as the contract computes its first period; the contract read again after.
  CBEnCours.CalculerPeriodePremiereEcheance();
  // Copied out at once: the calculation has changed only the object in memory, and the reading
  // that follows puts the stored values back.
  const TDateTime ech1 = CBEnCours.Cb_Date_Ech_1, s = CBEnCours.Cb_Date_Ech_2;
  CBEnCours.Rafraichir();
  if (ech1 > 0) {
    const TSaisieCreditBail saisie = Saisie();
    const TDrapeauLeve fin(FChargement);
    // Only empty dates are filled, so a second due date or a period already typed is respected.
    if (saisie.DateEch2 <= 0) EditDateEch2->setText(QCb(DateCb(s)));
    // The first period runs from the first due date to the day before the second: with 01/03/2024
    // and 01/04/2024 it goes from 01/03/2024 to 31/03/2024.
    if (saisie.PerDeb <= 0) {
      EditPerDeb->setText(QCb(DateCb(ech1)));
      EditPerFin->setText(QCb(DateCb(s - 1)));
    }
  }
  AfficherPeriodeDeuxiemeEcheance();
}

void TFormAsCreditBail::AfficherPeriodeDeuxiemeEcheance() {
  // The period that follows the first one as it is typed, the contract read again after.
  const TSaisieCreditBail s = Saisie();
  CBEnCours.Rafraichir();
  // The range is tested before the conversion, as the list gives -1 without a selection; the
  // stored periodicity then stays.
  if (s.Periodicite >= tpMensuelle && s.Periodicite <= tpAnnuelle) CBEnCours.Cb_Periodicite = static_cast<TPeriodicite>(s.Periodicite);
  // CBEnCours is lent the typed values for one calculation. The reading after it takes them away,
  // so they are not mistaken for stored ones when the contract is compared with CBDebut.
  CBEnCours.Cb_Date_Per_Ech_Fin = s.PerFin;
  const TPeriode p = CBEnCours.CalculerPeriodeDeuxiemeEcheance();
  CBEnCours.Rafraichir();
  LabelPerDeb2->setText(QCb(p.Deb > 0 ? DateToStr(p.Deb) : "00/00/0000"));
  LabelPerFin2->setText(QCb(p.Fin > 0 ? DateToStr(p.Fin) : "00/00/0000"));
}

// Links a field named by a check to its widget. A value without a widget gives null, which
// Focaliser accepts.
QWidget* TFormAsCreditBail::Champ(TChampCreditBail C) const {
  switch (C) {
    case tccCompte: return EditCompte;
    case tccDateOrg: return EditDateOrg;
    case tccPeriodicite: return ComboBoxPeriodicite;
    case tccDuree: return EditDuree;
    case tccJourEch: return EditJourEch;
    case tccDateRachat: return EditDateRachat;
    case tccMonnaie: return ComboBoxMonnaie;
    case tccMtOrg: return EditMtOrg;
    case tccRedevance: return EditRedevance;
    case tccDateEch1: return EditDateEch1;
    case tccDateEch2: return EditDateEch2;
    case tccPerDeb: return EditPerDeb;
    case tccPerFin: return EditPerFin;
    case tccLoyer: return EditLoyer;
    default: return nullptr;
  }
}

void TFormAsCreditBail::Focaliser(TChampCreditBail C) {
  // The page is opened before the field takes the focus, so the user sees where the error is. The
  // test on tccDateEch1 relies on the order of the enumeration: what comes from it on belongs to
  // the rents page.
  if (C == tccMtOrg || C == tccRedevance) PageControl->setCurrentIndex(0);
  if (C >= tccDateEch1) PageControl->setCurrentIndex(1);
  if (QWidget* w = Champ(C)) w->setFocus();
}

// Checks the fields and writes what differs from the stored row. Premier, used by AppliquerGenre,
// skips the analytic and date checks, so a kind can be chosen on a contract still incomplete; the
// VAT rate is checked in both cases. False means a refusal or no contract, and the callers stop
// there.
bool TFormAsCreditBail::Enregistrer(bool Premier) {
  if (FNumero.empty()) return false;
  const TSaisieCreditBail s = Saisie();
  const bool analytique = !Premier && GestionAnalytiqueActive();
  if (analytique && !FrameAnalytique->VerifierSaisieAna()) {
    KelMessageDlg::Afficher("Saisie analytique incorrecte !", mtInformation, mbOKSeul);
    return false;
  }
  if (!Premier) {
    const TResultatControle r = ControlerDates(s);
    if (!r.Accepte()) {
      KelMessageDlg::Afficher(r.Message, mtInformation, mbOKSeul);
      Focaliser(r.Champ);
      return false;
    }
  }
  const bool recuperable = CheckBoxTvaRecup->isChecked();
  // Without recoverable VAT the rate edit is not bound to the contract: its text is not read.
  const Currency taux = recuperable ? LireMontantCreditBail(EditTauxTva) : Currency();
  // Both ends are allowed: 0 and 100 pass.
  if (taux < Currency() || taux > Currency::DepuisEntier(100)) {
    KelMessageDlg::Afficher("Attention, le taux de TVA doit être compris entre 0 et 100 !", mtWarning, mbOKSeul);
    return false;
  }
  const KELValSQL& v = KELValSQLJet::Instance();
  const bool deux = RadioDeuxBiens->isChecked(), voiture = RadioVoiture->isChecked();
  // Only the columns whose value differs from the one stored (as the window reads and shows it) are written: a
  // contract left as it was is not written, and an empty column nobody filled stays empty.
  std::vector<std::string> colonnes;
  // Makes, for one open row, a function that compares a column with a value and adds "column =
  // value" when they differ. The value's type picks the comparison, so each call must pass exactly
  // the type meant, hence the casts to int32_t below.
  const auto comparer = [&v](TKELQuery& Q, std::vector<std::string>& Colonnes) {
    return [&v, &Q, &Colonnes](const char* Colonne, auto Valeur) {
      TField& f = Q.FieldByName(Colonne);
      using T = decltype(Valeur);
      if constexpr (std::is_same_v<T, std::string>) {
        // Blanks around the text do not count as a change, so adding only those writes nothing.
        if (Trim(f.AsString()) != Trim(Valeur)) Colonnes.push_back(std::string(Colonne) + " = " + v.Texte(Valeur));
      } else if constexpr (std::is_same_v<T, Currency>) {
        // Shown with the amount decimals: an amount read back as shown is the stored one.
        const Currency stocke = f.IsNull() ? Currency() : f.AsCurrency();
        // A stored 12.3456 is shown as 12,35 and read back as 12.35. Rounding the stored value the
        // same way makes them equal, and the column keeps its four decimals.
        if (KELFormater::ArrondiMonnetaire(stocke) != Valeur)
          Colonnes.push_back(std::string(Colonne) + " = " + KELValSQL::Double(Valeur.EnDouble()));
      } else if constexpr (std::is_same_v<T, bool>) {
        if ((!f.IsNull() && f.AsBoolean()) != Valeur) Colonnes.push_back(std::string(Colonne) + " = " + v.Booleen(Valeur));
      } else if constexpr (std::is_same_v<T, int32_t>) {
        // NULL and 0 are equal here, so a column left empty is not filled with 0 by a mere
        // passage.
        if ((f.IsNull() ? 0 : f.AsInteger()) != Valeur) Colonnes.push_back(std::string(Colonne) + " = " + std::to_string(Valeur));
      } else {
        const TDateTime d = Valeur;
        // Only the day is compared, a stored time being ignored. A date emptied by the user is
        // written as NULL, not as day 0.
        const TDateTime stocke = f.IsNull() ? 0 : std::trunc(f.AsDateTime());
        if (stocke != std::trunc(d)) Colonnes.push_back(std::string(Colonne) + " = " + (d > 0 ? v.LaDate(d) : std::string("NULL")));
      }
    };
  };
  // A type of its own that leads a value to the last branch of the comparison, where it converts
  // back to a date.
  struct TDate {
    TDateTime D;
    operator TDateTime() const { return D; }
  };
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CREDIT_BAIL WHERE CB_CODE = " + v.Texte(FNumero));
  // The contract is no longer in the database, and there is no row to update.
  if (q->Eof()) return false;
  {
    const auto c = comparer(*q, colonnes);
    c("CB_OBJET", TexteCb(EditObjet));
    c("CB_ORG", TexteCb(EditOrganisme));
    c("CPT_CODE", s.Compte);
    c("CB_FOUR_CPT_CODE", Trim(TexteCb(EditCompteFournisseur)));
    c("CB_ASSUR_CPT_CODE", CompteAssuranceAEnregistrer(TexteCb(EditCompteAssur), FParam.Cbp_Assur));
    c("CB_PERIODICITE", static_cast<int32_t>(s.Periodicite));
    c("CB_DATE_ORG", TDate{s.DateOrg});
    c("CB_DATE_RACHAT", TDate{s.DateRachat});
    c("CB_DUREE", static_cast<int32_t>(s.Duree));
    c("CB_JOUR_ECH", static_cast<int32_t>(s.JourEch));
    c("CB_TVA_RECUP", recuperable);
    // An unticked box leaves the rate out of the comparison: AppliquerOptionsCreditBail then puts
    // it to 0 once the box itself has been stored.
    if (recuperable) c("CB_TX_TVA", taux);
    c("CB_SURETE", CheckBoxSurete->isChecked());
    c("CB_VOIT_TOUR", voiture);
    c("CB_DEUX_BIENS", deux);
    c("CB_MT_ORG", s.MtOrg);
    c("CB_MT_RACHAT", LireMontantCreditBail(EditMtRachat));
    c("CB_DEPOT_INIT", LireMontantCreditBail(EditDepotInit));
    c("CB_REDEVANCE", s.Redevance);
    // An empty currency reads as the euro.
    const std::string monnaie = Trim(q->FieldByName("CB_MONNAIE").AsString());
    if ((monnaie.empty() ? std::string("E") : monnaie.substr(0, 1)) != s.Monnaie) colonnes.push_back("CB_MONNAIE = " + v.Texte(s.Monnaie));
    c("CB_DATE_ECH_1", TDate{s.DateEch1});
    c("CB_DATE_ECH_2", TDate{s.DateEch2});
    c("CB_DATE_PER_ECH_DEB", TDate{s.PerDeb});
    c("CB_DATE_PER_ECH_FIN", TDate{s.PerFin});
    c("CB_LOYER", s.Loyer);
    c("CB_MT_ASSUR_1", LireMontantCreditBail(EditAssur1));
    c("CB_MT_ASSUR_2", LireMontantCreditBail(EditAssur2));
    if (analytique) {
      c("SEC_N1", FrameAnalytique->FSecN1);
      c("SEC_N2", FrameAnalytique->FSecN2);
      c("SEC_N3", FrameAnalytique->FSecN3);
      c("CR_CODE", FrameAnalytique->FCrCode);
    }
  }
  bool change = !colonnes.empty();
  if (change) {
    std::string liste;
    for (const std::string& c : colonnes) liste += (liste.empty() ? "" : ", ") + c;
    // One statement for all the changed columns, so the contract row does not stay half updated.
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CREDIT_BAIL SET " + liste + " WHERE CB_CODE = " + v.Texte(FNumero));
  }
  if (deux) {
    // The row the kind keeps, when it has none yet (the kind just chosen): no change of the contract by itself.
    AjouterBiensDistinctsCreditBail(FNumero);
    std::unique_ptr<TKELQuery> b =
        KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CB_BIENS_DISTINCTS WHERE CB_CODE = " + v.Texte(FNumero));
    std::vector<std::string> biens;
    // The row is compared only if it is there; its key is filtered by the contract's number like
    // the contract row.
    if (!b->Eof()) {
      const auto c = comparer(*b, biens);
      c("CBBD_LIBELLE_1", TexteCb(EditLibelle1));
      c("CBBD_LIBELLE_2", TexteCb(EditLibelle2));
      c("CBBD_MT_ORG_2", LireMontantCreditBail(EditMtOrg2));
      c("CBBD_MT_RACHAT_2", LireMontantCreditBail(EditMtRachat2));
    }
    if (!biens.empty()) {
      std::string liste;
      for (const std::string& c : biens) liste += (liste.empty() ? "" : ", ") + c;
      KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CB_BIENS_DISTINCTS SET " + liste + " WHERE CB_CODE = " + v.Texte(FNumero));
      // A change of the second asset alone also counts as a change of the contract and has the
      // options applied.
      change = true;
    }
  }
  // The contract posted: the rows its options no longer keep go, and a rate without recoverable VAT becomes 0.
  if (change) AppliquerOptionsCreditBail(FNumero);
  // Read again even when nothing was written, so the callers can rely on CBEnCours being the
  // stored contract after a true result.
  CBEnCours.Rafraichir();
  return true;
}

void TFormAsCreditBail::AppliquerGenre(int Genre) {
  (Genre == 2 ? RadioDeuxBiens : Genre == 1 ? RadioVoiture : RadioAucun)->setChecked(true);
  // Follows the new kind before the recording, so the fields that can be typed already match the
  // button chosen.
  for (QLineEdit* e : {EditLibelle2, EditMtOrg2, EditMtRachat2}) e->setEnabled(Genre == 2);
  // The rows the kind no longer keeps go at once.
  if (!Enregistrer(true)) return;
  // Their row has gone with the kind. Emptying the fields keeps the former amounts from being
  // written again if two assets are chosen later.
  if (Genre != 2)
    for (QLineEdit* e : {EditLibelle2, EditMtOrg2, EditMtRachat2}) e->setText(e == EditLibelle2 ? "" : "0,00");
  AfficherTotaux();
  AfficherImmos();
  // Last, because the vehicle tab appears or goes according to the button and the contract just
  // recorded.
  AfficherVehicule();
}

bool TFormAsCreditBail::ControlerCaracteristiques() {
  // The kel:: prefix reaches the free function that does the checking; without it the name would
  // mean this method.
  const TResultatControle r = kel::ControlerCaracteristiques(Saisie());
  if (r.Accepte()) return true;
  KelMessageDlg::Afficher(r.Message, mtWarning, mbOKSeul);
  Focaliser(r.Champ);
  return false;
}

bool TFormAsCreditBail::QuestionCalculerAmortissement() {
  CBEnCours.Rafraichir();
  // Compared with the state at loading or at the last visit to the schedule. Without a difference
  // no question is asked, and false also stands for the user's refusal.
  if (CBEnCours.Egale(CBDebut)) return false;
  const char* question = FTypeFinancement == tfLocationFinanciere
                             ? "Les caractéristiques de la location financière ont été modifiées. \rVoulez-vous recalculer "
                               "l'échéancier ?"
                             : "Les caractéristiques du crédit-bail ont été modifiées. \rVoulez-vous recalculer l'échéancier ?";
  return KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) == mrYes;
}

namespace {

// Forcer is true when the schedule has to be calculated anew and false to open it as it is. A
// function set by the owner of the form takes the place of the window.
void Echeancier(const std::function<void(const std::string&, bool)>& Ouvrir, QWidget* Parent, const std::string& Numero,
                bool Forcer) {
  if (Ouvrir) {
    Ouvrir(Numero, Forcer);
    return;
  }
  TFormAsCreditBailEcheancier f(Parent);
  f.AfficherFeuille(Numero, Forcer);
}

}  // namespace

void TFormAsCreditBail::Amortissement() {
  if (!Enregistrer()) return;
  if (QuestionCalculerAmortissement() && ControlerCaracteristiques()) {
    Echeancier(OuvrirEcheancier, this, FNumero, true);
  } else if (ControlerCaracteristiques()) {
    // Checked only when the schedule is opened without a forced calculation; it is a warning, and
    // the schedule opens all the same.
    if (!DernierLoyerPlausible(FTypeFinancement, FNumero))
      KelMessageDlg::Afficher("Attention, la dernière échéance du tableau d'amortissement est anormale. Merci de la contrôler",
                              mtWarning, mbOKSeul);
    Echeancier(OuvrirEcheancier, this, FNumero, false);
  }
  // The schedule may have changed the contract, so both copies are read again. The state on return
  // becomes the new reference, and closing does not ask about the same changes again.
  CBEnCours.SetNumeroCreditBail(FNumero);
  CBDebut.SetNumeroCreditBail(FNumero);
}

// The gate for closing and for moving to another contract. True lets the form leave, even without
// a schedule if the user declines one; false keeps it on the contract after a refused entry or
// failed characteristics.
bool TFormAsCreditBail::PeutFermer() {
  if (FNumero.empty()) return true;
  // The element row comes first: a row still being edited is not among the fields that Enregistrer
  // reads and would otherwise be lost.
  if (!ValiderElement(DBGridAutreElem->currentRow()) || !Enregistrer()) return false;
  if (EcheancierExiste(FNumero)) {
    // An existing schedule that still matches, or that the user prefers to keep, needs nothing
    // more.
    if (!QuestionCalculerAmortissement()) return true;
  } else {
    const char* question = FTypeFinancement == tfLocationFinanciere
                               ? "Il n'y a pas d'échéancier pour cette location financière.\rVoulez-vous en calculer un ?"
                               : "Il n'y a pas d'échéancier pour ce crédit-bail.\rVoulez-vous en calculer un ?";
    if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) {
      // The refusal is taken as an answer for the present characteristics, which become the
      // reference.
      CBDebut.SetNumeroCreditBail(FNumero);
      return true;
    }
  }
  // The user has asked for a calculation, so missing characteristics hold the form open on the
  // field at fault instead of letting it close without a schedule.
  if (!ControlerCaracteristiques()) return false;
  Echeancier(OuvrirEcheancier, this, FNumero, true);
  CBDebut.SetNumeroCreditBail(FNumero);
  return true;
}

// Replaces the chooser for all the forms, those already open included, as they look it up at each
// click. An empty function switches the choice off again.
void DefinirChoixVehiculeCreditBail(TChoisirVehiculeCreditBail Choisir) { ChoixVehicule() = std::move(Choisir); }

void SaisirCreditBailPrerempli(bool LocationFinanciere, const std::string& Compte, const std::string& Libelle,
                               TDateTime Date, Currency Montant) {
  // The form lives only for this call and opens over the window active at that moment.
  TFormAsCreditBail f(LocationFinanciere ? tfLocationFinanciere : tfCreditBail, QApplication::activeWindow());
  SaisirContratPrerempli(f, Compte, Libelle, Date, Montant);
}

}  // namespace kel
