/*
 * The entry form of a loan moves one record between the database and its controls. ChargerEmprunt
 * reads the loan into FEmprunt, the copy being edited, and FEmpDebut, the reference it is compared
 * with; AfficherEmprunt fills the controls, LireControles reads them back and Enregistrer checks
 * and stores. Comparing the two copies decides whether to offer a recalculation of the schedule,
 * and OuvrirTableau then renews the reference. Closing, the navigator and the search leave a loan
 * through QuitterEmprunt, which may refuse. FChargement is raised while code writes to the
 * controls, so that their signals neither save nor recompute.
 */
#include "yearend/loans/qt/F_AsEmprunt.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "accounting/Analytique.h"
#include "accounting/qt/F_Compte.h"
#include "foundation/DrapeauLeve.h"
#include "foundation/log/EGestion.h"
#include "accounting/analytic/qt/FrameSaisieAnaOri.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "data/KELBdd.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/loans/AgregatsEmprunt.h"
#include "yearend/loans/ListeEmprunts.h"
#include "yearend/loans/qt/F_AsDeblocageMultiple.h"
#include "yearend/loans/qt/F_EditionAsEmpruntEtats.h"
#include "yearend/loans/qt/F_AsTableauAmortissement.h"
#include "yearend/loans/qt/F_AsEmpruntCalculatrice.h"
#include "yearend/loans/qt/ListeFicheContrat.h"

namespace kel {

namespace {

QString QEmp(const std::string& S) { return QString::fromStdString(S); }
std::string TexteEdit(const QLineEdit* E) { return Trim(E->text().toStdString()); }

// Removes leading spaces and leaves trailing ones; text made of spaces alone gives an empty
// string.
std::string SansBlancsDebut(const std::string& T) {
  const size_t p = T.find_first_not_of(' ');
  return p == std::string::npos ? std::string() : T.substr(p);
}

// 0 stands for no date and shows as an empty edit; LireDate gives 0 back for it.
std::string TexteDate(TDateTime D) { return D == 0 ? std::string() : DateToStr(D); }

// Text that is not a date gives 0, the same as an empty edit, so a caller cannot tell the two
// apart. The floor drops a time of day.
TDateTime LireDate(const QLineEdit* E) {
  TDateTime d = 0;
  return TryStrToDate(TexteEdit(E), d) ? std::floor(d) : 0;
}

// Empty or unreadable text gives 0, which AfficherEmprunt shows as an empty edit for the duration
// and the payment day.
int32_t LireEntier(const QLineEdit* E) {
  int32_t v = 0;
  return TryStrToInt(TexteEdit(E), v) ? v : 0;
}

std::string TexteTaux(double Taux) { return KELFormater::Nombre(static_cast<long double>(Taux), ktc4Decimales) + " %"; }

// What the instalment is computed from (the instalment aside): the same values give the same instalment.
auto CaracteristiquesEcheance(const TEmprunt& E) {
  // The tuple holds copies, not references, so one taken before LireControles can still be
  // compared after the loan has been overwritten. A new field that enters the instalment's
  // computation must be added here, or changing it will not trigger a recompute.
  return std::tuple(E.Emp_Mt_Nominal, E.Emp_Mt_Debloc_Initial, E.Emp_Tx_Int, E.Emp_Tx_Assur, E.Emp_Tx_Com, E.Emp_Mt_Assur_Fixe,
                    E.Emp_Mt_Com, E.Emp_Mt_Frais, E.Emp_Duree, E.Emp_Jour_Ech, E.Emp_Periodicite, E.Emp_Mode_Calc,
                    E.Emp_Date_Debloc, E.Emp_Date_Prem_Vers, E.Emp_Echoir, E.Emp_Frais_Prem_Echeance, E.Emp_Prorat_Int,
                    E.Emp_Prorat_Assur, E.Emp_Prorat_Com);
}

}  // namespace

TFormAsEmprunt::TFormAsEmprunt(QWidget* Parent)
    : TFicheBDD(Parent), FEmprunt(std::make_unique<TEmprunt>()), FEmpDebut(std::make_unique<TEmprunt>()) {
  setObjectName("FormAsEmprunt");
  setWindowTitle(QString::fromUtf8("Saisie, modification d'un emprunt"));
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  const auto edit = [this](const char* Nom) {
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    return e;
  };
  // Rates are held and shown with four decimals, amounts with two; the second argument makes the
  // difference. The edit starts at zero.
  const auto montant = [this](const char* Nom, bool QuatreDecimales) {
    auto* e = new TEditMonnaie(this);
    e->setObjectName(Nom);
    e->QuatreDecimales = QuatreDecimales;
    e->SetMontant(Currency());
    return e;
  };
  const auto label = [this](const char* Nom) {
    auto* l = new QLabel(this);
    l->setObjectName(Nom);
    return l;
  };
  const auto coche = [this](const char* Nom, const char* Texte) {
    auto* c = new QCheckBox(QString::fromUtf8(Texte), this);
    c->setObjectName(Nom);
    return c;
  };
  const auto liste = [this](const char* Nom, const QStringList& Valeurs) {
    auto* c = new QComboBox(this);
    c->setObjectName(Nom);
    c->addItems(Valeurs);
    return c;
  };
  LabelIdent = label("LabelIdent");
  EditNumero = edit("EditNumero");
  EditNumero->setReadOnly(true);
  EditObjet = edit("EditObjet");
  EditNomPret = edit("EditNomPret");
  for (QLineEdit* e : {EditObjet, EditNomPret}) e->setMaxLength(40);
  ComboQualPret = liste("ComboQualPret", {QString::fromUtf8("Etablissement de crédit"),
                                          QString::fromUtf8("Autre que établissement de crédit")});
  ComboQualPret->setToolTip(QString::fromUtf8(
      "IMPORTANT : la sélection du prêteur conditionne les extra-comptables pour l’annexe des dettes, ainsi si emprunt "
      "en compte 164 sélectionner Etablissement de crédit, si emprunt en autre compte sélectionner Autre que "
      "établissement de crédit."));
  EditCompteCPT = edit("EditCompteCPT");
  EditCompteCCA = edit("EditCompteCCA");
  EditCompteChInt = edit("EditCompteChInt");
  EditCompteAss = edit("EditCompteAss");
  EditCompteFraisDoss = edit("EditCompteFraisDoss");
  EditCompteComm = edit("EditCompteComm");
  // Position i links an edit, its LibellesComptes label and its BoutonsComptes button.
  // ChoisirCompte and AfficherLibellesComptes repeat this array, so the three must keep the same
  // order.
  const std::array<QLineEdit*, 6> comptes{EditCompteCPT, EditCompteCCA, EditCompteChInt, EditCompteAss,
                                          EditCompteFraisDoss, EditCompteComm};
  for (size_t i = 0; i < comptes.size(); ++i) {
    comptes[i]->setMaxLength(13);
    LibellesComptes[i] = new QLabel(this);
    // textChanged also fires when code sets the text, so the name under an account follows a
    // choice in the chart or a default put back.
    connect(comptes[i], &QLineEdit::textChanged, this, [this] { AfficherLibellesComptes(); });
  }
  EditTauxInt = montant("EditTauxInt", true);
  EditTauxAssur = montant("EditTauxAssur", true);
  EditTauxCom = montant("EditTauxCom", true);
  EditAssurFixe = montant("EditAssurFixe", false);
  EditComFixe = montant("EditComFixe", false);
  EditFrais = montant("EditFrais", false);
  EditNominal = montant("EditNominal", false);
  EditMtDebloc = montant("EditMtDebloc", false);
  EditVersConst = montant("EditVersConst", false);
  EditVersConst->setToolTip(QString::fromUtf8("Echéance sans les montants fixes de l'assurance et de la commission."));
  EditMtGarantie = montant("EditMtGarantie", false);
  EditPartSoc = montant("EditPartSoc", false);
  EditDateDebloc = edit("EditDateDebloc");
  EditDatePremVers = edit("EditDatePremVers");
  EditDuree = edit("EditDuree");
  EditJourEch = edit("EditJourEch");
  // Up to four digits, and none at all is accepted too: the empty edit stands for 0.
  for (QLineEdit* e : {EditDuree, EditJourEch})
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), e));
  // The positions in these three lists are read back as values: 1 is 'F' and otherwise 'E' for the
  // currency, and the mode and periodicity are cast to their enums. Their texts must stay in the
  // order of the enums.
  ComboMonnaie = liste("ComboMonnaie", {"E", "F"});
  ComboModeCalc = liste("ComboModeCalc", {"Versement constant", "Amortissement constant", "Saisie libre"});
  ComboPeriodicite = liste("ComboPeriodicite", {"Mensuelle", "Trimestrielle", "Semestrielle", "Annuelle"});
  EditLibGarantie = edit("EditLibGarantie");
  EditLibGarantie->setMaxLength(40);
  LabelDuree = label("LabelDuree");
  LabelVersConst = new QLabel(QString::fromUtf8("Echéance hors montants fixes :"), this);
  LabelTotalEcheance = label("LabelTotalEcheance");
  LabelTauxEqInt = label("LabelTauxEqInt");
  LabelTauxEqAssur = label("LabelTauxEqAssur");
  LabelTauxEqCom = label("LabelTauxEqCom");
  LabelDeblocages = label("LabelDeblocages");
  LabelRemboursements = label("LabelRemboursements");
  LabelSuspensions = label("LabelSuspensions");
  CheckEchoir = coche("CheckEchoir", "Terme à échoir");
  CheckEchoir->setToolTip(QString::fromUtf8("S'applique aux intérêts, assurances et commissions. Génére des CCA."));
  CheckProratInt = coche("CheckProratInt", "Proratiser la première échéance");
  CheckProratAssur = coche("CheckProratAssur", "Proratiser la première échéance");
  CheckProratCom = coche("CheckProratCom", "Proratiser la première échéance");
  CheckFraisPremEch = coche("CheckFraisPremEch", "Inclure les frais dans la première échéance");
  CheckSurete = coche("CheckSurete", "Sûreté réelle :");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BitBtnAmortis = new QPushButton("&Amortis...", this);
  BitBtnAmortis->setObjectName("BitBtnAmortis");
  BitBtnAmortis->setToolTip("Tableau d'amortissement");
  BitBtnEdition = new QPushButton("&Edition...", this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  BitBtnEdition->setToolTip(QString::fromUtf8("Editer les caractéristiques de l'emprunt"));
  BitBtnCalcu = new QPushButton("Ca&lcu...", this);
  BitBtnCalcu->setObjectName("BitBtnCalcu");
  BitBtnCalcu->setToolTip("Calculatrice");
  const auto points = [this](const char* Nom) {
    auto* b = new QPushButton("...", this);
    b->setObjectName(Nom);
    b->setMaximumWidth(30);
    return b;
  };
  BitBtnDeblocages = points("BitBtnDeblocages");
  BitBtnRemboursements = points("BitBtnRemboursements");
  BitBtnSuspensions = points("BitBtnSuspensions");
  // The navigator is tied to the source now, but has rows to move through once OuvrirListe has
  // run.
  Navigateur = NavigateurFicheContrat(this, FSourceListe);
  BitBtnChercher = new QPushButton("&Chercher...", this);
  BitBtnChercher->setObjectName("BitBtnChercher");
  BitBtnChercher->setToolTip("Chercher un emprunt");
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Chercher(); }); });
  BoutonGED = new TBoutonGED(this);
  BoutonGED->setObjectName("BoutonGED");
  BoutonGED->FctCode = "REMP";
  BoutonGED->Menus = {lmOuvrirDoc, lmLierDoc, lmSupprimerLien, lmCollerDoc};
  BoutonGED->ExerciceGED = tegN;
  BoutonGED->setVisible(BoutonGED->GedAutorisee());
  // Runs before the menu opens, so that the document, the search criteria and the account are
  // those of the loan shown at that moment and not of the one shown when the form was built.
  BoutonGED->SurAvantPopup = [this](int32_t& DaaId, int32_t&, std::string&) {
    DaaId = FComplement.DaaId;
    BoutonGED->Criteres = FormaterCriteresGED("DAZ-Emprunt", FEmprunt ? FEmprunt->Emp_Numero : std::string());
    BoutonGED->Compte = Trim(EditCompteCPT->text().toStdString());
  };
  // A document linked or pasted, or the link removed: stored with the loan at once, whatever else is being typed.
  const auto lier = [this](int32_t DaaId) {
    if (!FEmprunt) return;
    FComplement.DaaId = DaaId;
    ExecuterActionFenetre([this, DaaId] { EnregistrerDocumentEmprunt(FEmprunt->Emp_Numero, DaaId); });
  };
  // A negative identifier means no document here, so it does not replace an existing link. lier is
  // captured by copy because it is a local of the constructor and the button calls this later.
  BoutonGED->SurApresLierDoc = [lier](int32_t DaaId) {
    if (DaaId >= 0) lier(DaaId);
  };
  BoutonGED->SurCollerDoc = BoutonGED->SurApresLierDoc;
  // Removal stores -1 with the loan and also returns it through DaaId, so the button's own value
  // follows. A refusal leaves both as they are.
  BoutonGED->SurSupprimerLien = [this, lier](QObject*, int32_t& DaaId) {
    if (!FEmprunt || KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer ce lien ?", mtConfirmation, mbYesNo) != mrYes) return;
    DaaId = -1;
    lier(-1);
  };
  // An auto-default button would be pressed by Enter in an edit; Enter is meant to finish the
  // field.
  for (QPushButton* b : {BitBtnFermer, BitBtnAmortis, BitBtnCalcu, BitBtnEdition, BitBtnDeblocages, BitBtnRemboursements, BitBtnSuspensions, BitBtnChercher})
    b->setAutoDefault(false);

  // ---- Layout ----
  Onglets = new QTabWidget(this);
  Onglets->setObjectName("Onglets");
  auto* identification = new QWidget(Onglets);
  {
    auto* g = new QGroupBox("Identification", identification);
    auto* f = new QFormLayout(g);
    f->addRow(QString::fromUtf8("Numéro du contrat :"), EditNumero);
    f->addRow(QString::fromUtf8("Objet de l'emprunt :"), EditObjet);
    f->addRow(QString::fromUtf8("Nom du prêteur :"), EditNomPret);
    f->addRow(QString::fromUtf8("Qualité du prêteur :"), ComboQualPret);
    auto* c = new QGroupBox("Choix des comptes", identification);
    c->setToolTip(QString::fromUtf8("Les comptes peuvent êtres paramétrés au niveau de l'emprunt"));
    auto* fc = new QGridLayout(c);
    fc->addWidget(new QLabel("Niveau commun", c), 0, 1);
    fc->addWidget(new QLabel("Niveau dossier", c), 0, 2);
    fc->addWidget(new QLabel("Au niveau de l'emprunt", c), 0, 3);
    const char* const libelles[] = {"Cpte étab. de crédit :", "Cpt autres étab. :", "C.C.A :", "Charges d'intérêts :",
                                    "Prime d'assurance :", "Frais de dossier :", "Commissions :"};
    const char* const aides[] = {"Chercher un compte", "Chercher un compte de C.C.A.", "Chercher un compte de charges d'intérêts",
                                 "Chercher un compte de prime d'assurance", "Chercher un compte de frais de dossier",
                                 "Chercher un compte de commissions"};
    // There are seven levels of accounts but six edits: rows 0 and 1, the two kinds of lender,
    // share the loan's single account. Row 1 gets its labels and no edit, and the rows after it
    // shift by one: row 0 gives edit 0, row 2 gives edit 1, row 6 gives edit 5.
    for (int r = 0; r < 7; ++r) {
      fc->addWidget(new QLabel(QString::fromUtf8(libelles[r]), c), r + 1, 0);
      LabelsCommun[static_cast<size_t>(r)] = new QLabel(c);
      LabelsDossier[static_cast<size_t>(r)] = new QLabel(c);
      fc->addWidget(LabelsCommun[static_cast<size_t>(r)], r + 1, 1);
      fc->addWidget(LabelsDossier[static_cast<size_t>(r)], r + 1, 2);
      if (r == 1) continue;
      const size_t i = r == 0 ? 0 : static_cast<size_t>(r - 1);
      auto* bouton = new QPushButton("...", c);
      bouton->setAutoDefault(false);
      bouton->setMaximumWidth(30);
      bouton->setToolTip(QString::fromUtf8(aides[i]));
      BoutonsComptes[i] = bouton;
      connect(bouton, &QPushButton::clicked, this, [this, i] { ExecuterActionFenetre([this, i] { ChoisirCompte(i); }); });
      auto* ligne = new QHBoxLayout;
      ligne->addWidget(comptes[i]);
      ligne->addWidget(bouton);
      ligne->addWidget(LibellesComptes[i], 1);
      fc->addLayout(ligne, r + 1, 3);
    }
    GroupBoxAnalytique = new QGroupBox(QString::fromUtf8("Paramétrage analytique"), identification);
    FrameAnalytique = new TFrameSaisieAnaOri(GroupBoxAnalytique);
    FrameAnalytique->setObjectName("FrameAnalytique");
    (new QVBoxLayout(GroupBoxAnalytique))->addWidget(FrameAnalytique);
    auto* v = new QVBoxLayout(identification);
    v->addWidget(g);
    v->addWidget(c);
    v->addWidget(GroupBoxAnalytique);
    v->addStretch();
  }
  Onglets->addTab(identification, "Identification");
  auto* caracteristiques = new QWidget(Onglets);
  {
    // Gives a titled box together with its form layout; the box is placed in a column further
    // down, once its rows are in.
    const auto groupe = [caracteristiques](const char* Titre) {
      auto* g = new QGroupBox(QString::fromUtf8(Titre), caracteristiques);
      return std::pair{g, new QFormLayout(g)};
    };
    auto [gi, fi] = groupe("Intérêts");
    fi->addRow(QString::fromUtf8("Taux intérêts :"), EditTauxInt);
    fi->addRow(QString::fromUtf8("Taux équivalent :"), LabelTauxEqInt);
    fi->addRow(CheckProratInt);
    auto [gf, ff] = groupe("Frais de dossier");
    ff->addRow(QString::fromUtf8("Montant des frais :"), EditFrais);
    ff->addRow(CheckFraisPremEch);
    auto [ga, fa] = groupe("Assurance");
    fa->addRow(QString::fromUtf8("Taux assurance :"), EditTauxAssur);
    fa->addRow(QString::fromUtf8("Taux équivalent :"), LabelTauxEqAssur);
    fa->addRow(CheckProratAssur);
    fa->addRow(QString::fromUtf8("Assurance fixe :"), EditAssurFixe);
    auto [gm, fm] = groupe("Commission");
    fm->addRow(QString::fromUtf8("Taux commission :"), EditTauxCom);
    fm->addRow(QString::fromUtf8("Taux équivalent :"), LabelTauxEqCom);
    fm->addRow(CheckProratCom);
    fm->addRow(QString::fromUtf8("Commission fixe :"), EditComFixe);
    auto [gc, fc] = groupe("Caractéristiques");
    auto* nominal = new QHBoxLayout;
    nominal->addWidget(EditNominal);
    nominal->addWidget(ComboMonnaie);
    fc->addRow(QString::fromUtf8("Montant nominal :"), nominal);
    auto* debloc = new QHBoxLayout;
    debloc->addWidget(EditDateDebloc);
    debloc->addWidget(EditMtDebloc);
    fc->addRow(QString::fromUtf8("Date de déblocage initial :"), debloc);
    fc->addRow(QString::fromUtf8("Mode de calcul :"), ComboModeCalc);
    fc->addRow(QString::fromUtf8("Périodicité :"), ComboPeriodicite);
    fc->addRow(QString::fromUtf8("Date du premier versement :"), EditDatePremVers);
    // The caption is a label of its own because AfficherMode rewrites it with the periodicity.
    fc->addRow(LabelDuree, EditDuree);
    fc->addRow(QString::fromUtf8("Jour échéance :"), EditJourEch);
    fc->addRow(CheckEchoir);
    fc->addRow(LabelVersConst, EditVersConst);
    fc->addRow(QString::fromUtf8("Total échéance :"), LabelTotalEcheance);
    for (const auto& [texte, label, bouton] :
         {std::tuple{"Déblocages multiples :", LabelDeblocages, BitBtnDeblocages},
          std::tuple{"Remboursements anticipés :", LabelRemboursements, BitBtnRemboursements},
          std::tuple{"Suspensions d'échéances :", LabelSuspensions, BitBtnSuspensions}}) {
      auto* ligne = new QHBoxLayout;
      ligne->addWidget(label, 1);
      ligne->addWidget(bouton);
      fc->addRow(QString::fromUtf8(texte), ligne);
    }
    auto [gg, fg] = groupe("Garantie");
    fg->addRow(QString::fromUtf8("Désignation :"), EditLibGarantie);
    fg->addRow(CheckSurete);
    fg->addRow(QString::fromUtf8("Montant garantie :"), EditMtGarantie);
    fg->addRow(QString::fromUtf8("Parts sociales :"), EditPartSoc);
    auto* gauche = new QVBoxLayout;
    for (QGroupBox* g : {gi, gf, ga, gm}) gauche->addWidget(g);
    auto* droite = new QVBoxLayout;
    for (QGroupBox* g : {gc, gg}) droite->addWidget(g);
    auto* h = new QHBoxLayout(caracteristiques);
    h->addLayout(gauche);
    h->addLayout(droite);
  }
  Onglets->addTab(caracteristiques, QString::fromUtf8("Caractéristiques"));
  auto* boutons = new QVBoxLayout;
  boutons->addWidget(Navigateur);
  for (QPushButton* b : {BitBtnChercher, BitBtnAmortis, BitBtnEdition, BitBtnCalcu}) boutons->addWidget(b);
  boutons->addWidget(BoutonGED);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* haut = new QVBoxLayout;
  haut->addWidget(LabelIdent);
  haut->addWidget(Onglets, 1);
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(haut, 1);
  principal->addLayout(boutons);

  // ---- Behaviour ----
  for (TEditMonnaie* e : {EditTauxInt, EditAssurFixe, EditComFixe, EditTauxAssur, EditTauxCom, EditNominal, EditMtDebloc,
                          EditVersConst})
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      // SetMontant calls made while a loan is being shown must not be taken for typing.
      if (FChargement) return;
      // Without multiple drawdowns the whole loan is paid out at once, so the initial drawdown
      // follows the nominal: 100 000 typed as nominal puts 100 000 there. It is done before
      // Recalculer, which reads the edits back into the loan.
      if ((e == EditNominal || e == EditVersConst) && !FEmprunt->DeblocageMultiple())
        EditMtDebloc->SetMontant(EditNominal->Montant());
      Recalculer();
    });
  // A rate and its fixed amount exclude each other: typing in one sets the other to 0 (a fixed amount typed also
  // clears the rate's equivalent).
  for (auto [tape, autre, equivalent] : {std::tuple{EditTauxAssur, EditAssurFixe, static_cast<QLabel*>(nullptr)},
                                         std::tuple{EditAssurFixe, EditTauxAssur, LabelTauxEqAssur},
                                         std::tuple{EditTauxCom, EditComFixe, static_cast<QLabel*>(nullptr)},
                                         std::tuple{EditComFixe, EditTauxCom, LabelTauxEqCom}})
    connect(tape, &QLineEdit::textEdited, this, [this, autre, equivalent] {
      // textEdited comes from typing alone, so setting the other amount to 0 below does not bounce
      // back and clear the one being typed.
      if (FChargement) return;
      autre->SetMontant(Currency());
      if (equivalent != nullptr) equivalent->clear();
    });
  for (QLineEdit* e : {EditDuree, EditJourEch, EditDateDebloc})
    connect(e, &QLineEdit::editingFinished, this, [this] {
      // These fields change the schedule's length or dates, and Recalculer itself sees whether
      // their value really changed.
      if (!FChargement) Recalculer();
    });
  connect(EditDatePremVers, &QLineEdit::editingFinished, this, [this] {
    if (FChargement) return;
    // An empty or unreadable date leaves the payment day alone, but the recompute below still
    // takes the missing date into account.
    const TDateTime d = LireDate(EditDatePremVers);
    if (d != 0) {
      int a = 0, m = 0, j = 0;
      DecodeDate(d, a, m, j);
      // The payment day follows the first payment: 15/03 puts 15 in the day edit. It has to be set
      // before Recalculer reads that edit.
      EditJourEch->setText(QString::number(j));
      // The warning starts at the first day of year N + 2. With calendar years and N = 2024,
      // 31/12/2025 passes and 01/01/2026 warns; the date is accepted in both cases.
      if (d >= DebutExerciceNPlus(2))
        KelMessageDlg::Afficher("La première échéance est postérieure à N + 1, les intérêts courus ne seront pas calculés !",
                                mtWarning, mbOKSeul);
    }
    Recalculer();
  });
  // clicked comes from the user and not from setChecked, so no test of FChargement is needed.
  connect(CheckEchoir, &QCheckBox::clicked, this, [this] { Recalculer(); });
  for (QComboBox* c : {ComboModeCalc, ComboPeriodicite})
    connect(c, &QComboBox::currentIndexChanged, this, [this] {
      if (FChargement) return;
      // The new mode or periodicity has to be in FEmprunt before AfficherMode, which works from
      // the loan and not from the lists.
      LireControles();
      AfficherMode();
      // Forced, because LireControles above has already put the new choice in the loan, and the
      // comparison inside Recalculer would find nothing changed.
      Recalculer(true);
    });
  connect(ComboQualPret, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (FChargement) return;
    // Changing the kind of lender replaces the loan account by the default of that kind, even when
    // another account had been typed.
    EditCompteCPT->setText(
        QEmp(CompteEmpruntParDefaut(Index == 1 ? tqpEtablissementAutre : tqpEtablissementCredit)));
  });
  connect(EditCompteCPT, &QLineEdit::editingFinished, this, [this] {
    // The loan account cannot be left blank: emptied, it goes back to the default for the lender
    // shown.
    if (!FChargement && TexteEdit(EditCompteCPT).empty())
      EditCompteCPT->setText(QEmp(CompteEmpruntParDefaut(ComboQualPret->currentIndex() == 1 ? tqpEtablissementAutre
                                                                                           : tqpEtablissementCredit)));
  });
  // Changing tab saves the loan and shows it again as it was kept. When saving is refused,
  // Enregistrer has already shown its message and the controls keep what was typed.
  connect(Onglets, &QTabWidget::currentChanged, this, [this] {
    if (FChargement) return;
    ExecuterActionFenetre([this] {
      if (Enregistrer()) AfficherEmprunt();
    });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] {
    // Taking the focus makes the edit being typed finish first, with its recompute, before done
    // saves. The result is mrCancel, but done saves whatever the result is.
    BitBtnFermer->setFocus();
    done(mrCancel);
  });
  connect(BitBtnAmortis, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      // The schedule is worked out from the stored loan, so a refused save ends the action here.
      if (!Enregistrer()) return;
      FEmprunt->Rafraichir();
      const bool existe = FEmprunt->AmortissementExiste();
      // A loan without a schedule counts as equal: there is nothing computed that its changes
      // could contradict.
      const bool egal = !existe || FEmprunt->Egale(*FEmpDebut);
      // The question is handed over as a function, so RecalculDemande decides whether it is put to
      // the user.
      const bool recalcul = RecalculDemande(*FEmprunt, *FEmpDebut, [] {
        return KelMessageDlg::Afficher("Les caractéristiques de l'emprunt ont été modifiées. \rVoulez-vous "
                                       "recalculer le tableau d'amortissement ?",
                                       mtConfirmation, mbYesNo) == mrYes;
      });
      // Checked whether or not the schedule is to be recomputed: an invalid loan does not get to
      // the schedule window. The tab is changed before the focus is given, since the field must be
      // visible to take it.
      const TValidationEmprunt v = ValiderEmprunt(*FEmprunt);
      if (!v.Valide()) {
        KelMessageDlg::Afficher(v.Message(), mtWarning, mbOKSeul);
        AllerOnglet(1);
        if (QWidget* c = Controle(v.Premier)) c->setFocus();
        return;
      }
      // A stored schedule only: a loan without one has no last payment to test.
      if (existe && (!recalcul || egal) &&
          !DerniereEcheanceNormale(FEmprunt->Emp_Numero, FEmprunt->Emp_Mode_Calc, *FEmprunt))
        KelMessageDlg::Afficher("Attention, la dernière échéance du tableau d'amortissement est anormale. Merci de la "
                                "contrôler",
                                mtWarning, mbOKSeul);
      // Opens the schedule, recomputed or as stored. The loan is reloaded in there, so the form is
      // redrawn after it.
      OuvrirTableau(recalcul);
      AfficherEmprunt();
    });
  });
  for (QPushButton* b : {BitBtnDeblocages, BitBtnRemboursements})
    connect(b, &QPushButton::clicked, this, [this, b] {
      ExecuterActionFenetre([this, b] {
        // The window reads and stores its rows under the loan's number, so the loan is saved and
        // refreshed before it opens. One class serves both buttons, and the sender picks the type.
        if (!Enregistrer()) return;
        FEmprunt->Rafraichir();
        TFormAsDeblocageMultiple d(this);
        d.AfficherFeuille(b == BitBtnDeblocages ? taDeblocage : taRemboursement, *FEmprunt);
        // The events may have changed, so the "Oui"/"Non" indicators and totals are shown anew.
        AfficherEmprunt();
      });
    });
  connect(BitBtnSuspensions, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      if (!Enregistrer()) return;
      FEmprunt->Rafraichir();
      // The suspension window works out the months it offers from the first payment date and
      // checks the suspensions against it on closing, so it does not open without one.
      if (FEmprunt->Emp_Date_Prem_Vers == 0) {
        KelMessageDlg::Afficher("Vous devez saisir une date de premier versement avant de pouvoir ajouter une suspension "
                                "d'échéance !",
                                mtWarning, mbOKSeul);
        return;
      }
      TFormAsSuspensEcheance d(this);
      d.AfficherFeuille(*FEmprunt);
      AfficherEmprunt();
    });
  });
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      // Saved first, so that the report covers what has just been typed; a refused save prints
      // nothing.
      if (Enregistrer()) ImprimerEtatEmprunt(this, eeCaracteristique, FEmprunt->Emp_Numero, FEmprunt->Emp_Numero);
    });
  });
  connect(BitBtnCalcu, &QPushButton::clicked, this, [this] {
    // The calculator receives no loan and gives nothing back to the form.
    TFormAsEmpruntCalculatrice c(this);
    c.ShowModal();
  });
  resize(900, 620);
  ApresCreation();
}

// Members are destroyed before the child widgets, so the navigator would outlive FSourceListe and
// hold a source that is gone. It is detached first, then the source from its list.
TFormAsEmprunt::~TFormAsEmprunt() {
  Navigateur->SetDataSource(nullptr);
  FSourceListe.SetDataSet(nullptr);
}

// An empty number creates a loan, after asking for its code; another one opens the stored loan.
// Returns the number of the loan shown when the form closed, which the navigator or the search may
// have changed, or an empty string when the entry was cancelled, the code was refused or that loan
// is no longer stored.
std::string TFormAsEmprunt::AfficherFeuille(const std::string& NumeroEmprunt) {
  // Lets done save again when the same form is shown a second time.
  FQuitte = false;
  FEmprunt = std::make_unique<TEmprunt>();
  FEmpDebut = std::make_unique<TEmprunt>();
  FComplement = TComplementEmprunt{};
  if (NumeroEmprunt.empty()) {
    TFormAjoutEnreg d(this);
    d.LabelClePrimaire->setText(QString::fromUtf8("Numéro du contrat"));
    d.MaskEditClePrimaire->setMaxLength(40);
    // Leaving here, or for a code already in use, writes nothing to the database.
    if (ExecuterModal(d) != mrOk) return std::string();
    const std::string numero = d.CodeSaisi();
    if (EmpruntExiste(numero)) {
      KelMessageDlg::Afficher("Code déjà existant !", mtWarning, mbOKSeul);
      return std::string();
    }
    TEmprunt& e = *FEmprunt;
    e.Emp_Numero = numero;
    e.Emp_Qual_Pret = tqpEtablissementCredit;
    e.Emp_Mode_Calc = tmVersementConstant;
    e.Emp_Periodicite = tpMensuelle;
    e.Emp_Monnaie = MonnaieDossier();
    e.Cpt_Code = CompteEmpruntParDefaut(tqpEtablissementCredit);
    // Values set by the host for a loan created from an accounting entry. An empty Compte keeps
    // the default account. The flag is lowered after use, so the next loan created with this form
    // starts blank.
    if (SaisieComptable) {
      if (!Compte.empty()) e.Cpt_Code = Compte;
      e.Emp_Date_Debloc = Date;
      e.Emp_Mt_Nominal = Montant;
      // A prefilled loan has no multiple drawdown: its initial drawdown is the whole amount.
      e.Emp_Mt_Debloc_Initial = Montant;
      e.Emp_Objet = Libelle;
      SaisieComptable = false;
    }
    // The reference gets the number too, so that both copies speak of the same loan.
    FEmpDebut->Emp_Numero = numero;
    AllerOnglet(0);
  } else {
    if (!EmpruntExiste(NumeroEmprunt)) {
      KelMessageDlg::Afficher("L'emprunt n'est pas présent dans la base !", mtError, mbOKSeul);
      return std::string();
    }
    AllerOnglet(1);
  }
  AfficherNiveaux();
  if (!NumeroEmprunt.empty()) {
    ChargerEmprunt(NumeroEmprunt);
  } else {
    for (TEmprunt* e : {FEmprunt.get(), FEmpDebut.get()}) {
      // The drawdowns, repayments and suspensions are loaded in both copies, as in ChargerEmprunt,
      // so that neither is compared with lists that were not read.
      e->Tableau().ChargerDeblocage();
      e->Tableau().ChargerRemboursement();
      e->Tableau().ChargerSuspension();
    }
    // The new loan is a row of the dossier from now on, so that the navigator moves from it.
    EnregistrerEmprunt(*FEmprunt, FComplement);
    AfficherEmprunt();
  }
  // Comes after the loan is loaded or stored, because the list is positioned on its number.
  OuvrirListe();
  ExecuterModal(*this);
  return EmpruntExiste(FEmprunt->Emp_Numero) ? FEmprunt->Emp_Numero : std::string();
}

// Shows another stored loan and makes it the new starting point: both copies are read from the
// same record, so no change is pending afterwards. New objects are used so that nothing of the
// previous loan remains. What was being typed is lost, so callers go through QuitterEmprunt first
// when a loan is on screen.
void TFormAsEmprunt::ChargerEmprunt(const std::string& Numero) {
  FEmprunt = std::make_unique<TEmprunt>();
  FEmpDebut = std::make_unique<TEmprunt>();
  FEmprunt->SetNumeroEmprunt(Numero);
  FEmpDebut->SetNumeroEmprunt(Numero);
  FComplement = LireComplementEmprunt(Numero);
  for (TEmprunt* e : {FEmprunt.get(), FEmpDebut.get()}) {
    e->Tableau().ChargerDeblocage();
    e->Tableau().ChargerRemboursement();
    e->Tableau().ChargerSuspension();
  }
  AfficherEmprunt();
}

// Opens the list behind the navigator, placed on the current loan. The first callback is asked
// before a move and can refuse it, since QuitterEmprunt returns false to stay; the second loads
// the loan reached. It is also called again to bring the list back to the loan shown.
void TFormAsEmprunt::OuvrirListe() {
  OuvrirListeFicheContrat(
      FListe, FSourceListe, FPositionnement, "SELECT EMP_NUMERO, EMP_OBJET, EMP_NOM_PRET, CPT_CODE FROM EMPRUNT ORDER BY EMP_NUMERO",
      {{"EMP_NUMERO", "Numéro du contrat"}, {"EMP_OBJET", "Objet"}, {"EMP_NOM_PRET", "Prêteur"}, {"CPT_CODE", "Compte"}}, "EMP_NUMERO",
      FEmprunt->Emp_Numero, [this] { return QuitterEmprunt(); }, [this](const std::string& Numero) { ChargerEmprunt(Numero); });
}

void TFormAsEmprunt::Chercher() {
  // Saving first lets the list show the loan with its latest object, lender and account; if it is
  // refused, the search does not open.
  if (!Enregistrer()) return;
  OuvrirListe();
  std::string choisi;
  if (!ChoisirNumeroDansListe(FSourceListe, "EMP_NUMERO", "Numéro du contrat", FPositionnement, choisi)) return;
  // Choosing the loan already shown changes nothing, and asks no question about its schedule.
  if (choisi == FEmprunt->Emp_Numero) return;
  // Leaving the loan shown as a move of the navigator does; refused, the list goes back to it.
  if (!QuitterEmprunt()) {
    OuvrirListe();
    return;
  }
  ChargerEmprunt(choisi);
  OuvrirListe();
}

// Copies FEmprunt to the controls, with FChargement raised for the whole of it; otherwise setting
// the first list would read the half-filled controls back into the loan. Anything typed and not
// yet read by LireControles is overwritten.
void TFormAsEmprunt::AfficherEmprunt() {
  const TDrapeauLeve fin(FChargement);
  const TEmprunt& e = *FEmprunt;
  LabelIdent->setText(QEmp(" " + e.Emp_Numero + " " + SansBlancsDebut(e.Emp_Objet) + " " + SansBlancsDebut(e.Emp_Nom_Pret) + " " + e.Cpt_Code));
  EditNumero->setText(QEmp(e.Emp_Numero));
  EditObjet->setText(QEmp(e.Emp_Objet));
  EditNomPret->setText(QEmp(e.Emp_Nom_Pret));
  ComboQualPret->setCurrentIndex(e.Emp_Qual_Pret == 1 ? 1 : 0);
  EditCompteCPT->setText(QEmp(e.Cpt_Code));
  EditCompteCCA->setText(QEmp(e.Emp_CCA));
  EditCompteChInt->setText(QEmp(e.Emp_Int_Charge));
  EditCompteAss->setText(QEmp(e.Emp_Assur_Prime));
  EditCompteFraisDoss->setText(QEmp(e.Emp_Frais_Dossier));
  EditCompteComm->setText(QEmp(e.Emp_Com));
  ComboMonnaie->setCurrentIndex(e.Emp_Monnaie == 'F' ? 1 : 0);
  ComboModeCalc->setCurrentIndex(e.Emp_Mode_Calc);
  ComboPeriodicite->setCurrentIndex(e.Emp_Periodicite);
  CheckEchoir->setChecked(e.Emp_Echoir);
  EditTauxInt->SetMontant(e.Emp_Tx_Int);
  EditTauxAssur->SetMontant(e.Emp_Tx_Assur);
  EditTauxCom->SetMontant(e.Emp_Tx_Com);
  EditAssurFixe->SetMontant(e.Emp_Mt_Assur_Fixe);
  EditComFixe->SetMontant(e.Emp_Mt_Com);
  EditFrais->SetMontant(e.Emp_Mt_Frais);
  EditNominal->SetMontant(e.Emp_Mt_Nominal);
  EditMtDebloc->SetMontant(e.Emp_Mt_Debloc_Initial);
  EditMtGarantie->SetMontant(e.Emp_Mt_Garantie);
  EditPartSoc->SetMontant(e.Emp_Mt_Part_Soc);
  EditDateDebloc->setText(QEmp(TexteDate(e.Emp_Date_Debloc)));
  EditDatePremVers->setText(QEmp(TexteDate(e.Emp_Date_Prem_Vers)));
  // 0 is shown as an empty edit, which reads back as 0.
  EditDuree->setText(e.Emp_Duree == 0 ? QString() : QString::number(e.Emp_Duree));
  EditJourEch->setText(e.Emp_Jour_Ech == 0 ? QString() : QString::number(e.Emp_Jour_Ech));
  EditLibGarantie->setText(QEmp(e.Emp_Lib_Garantie));
  CheckSurete->setChecked(e.Emp_Surete);
  CheckProratInt->setChecked(e.Emp_Prorat_Int);
  CheckProratAssur->setChecked(e.Emp_Prorat_Assur);
  CheckProratCom->setChecked(e.Emp_Prorat_Com);
  CheckFraisPremEch->setChecked(e.Emp_Frais_Prem_Echeance);
  AfficherMode();
  const bool analytique = GestionAnalytiqueActive();
  GroupBoxAnalytique->setVisible(analytique);
  // The frame is filled when analytic accounting is active; hidden, it keeps older values, and
  // Enregistrer then does not read it.
  if (analytique) FrameAnalytique->Afficher(FComplement.SecN1, FComplement.SecN2, FComplement.SecN3, FComplement.CrCode);
  BoutonGED->SetDaaId(FComplement.DaaId);
  // Gives "Non", or "Oui" followed by the total when there is one to show; suspensions are counted
  // in payments, so they pass no amount.
  const auto indicateur = [](bool Oui, const std::string& Total) {
    return QEmp(Oui ? "Oui" + Total : std::string("Non"));
  };
  LabelDeblocages->setText(indicateur(e.DeblocageMultiple(), "  " + KELFormater::Nombre(e.TotalDeblocageMultiple(), ktcMonnetaire)));
  LabelRemboursements->setText(indicateur(e.RemboursementAnticipe(), "  " + KELFormater::Nombre(e.TotalRemboursementAnticipe(), ktcMonnetaire)));
  LabelSuspensions->setText(indicateur(e.SuspensionEcheance(), ""));
  AfficherLibellesComptes();
}

// Shows what depends on the mode, the periodicity and the rates. It reads FEmprunt and not the
// controls, so LireControles must come first after an entry. It also writes: outside constant
// instalments the loan's instalment is set to 0, as its edit is hidden. Callers raise FChargement
// when the edits' signals must stay quiet.
void TFormAsEmprunt::AfficherMode() {
  TEmprunt& e = *FEmprunt;
  const bool constant = e.Emp_Mode_Calc == tmVersementConstant;
  if (!constant) e.Emp_Mt_Vers_Const = Currency();
  LabelVersConst->setVisible(constant);
  EditVersConst->setVisible(constant);
  EditVersConst->SetMontant(e.Emp_Mt_Vers_Const);
  LabelTotalEcheance->setText(QEmp(KELFormater::Nombre(constant ? TotalEcheanceEmprunt(e) : Currency(), ktcMonnetaire)));
  LabelDuree->setText(QEmp(LibelleDureePeriodicite(e.Emp_Periodicite)));
  LabelTauxEqInt->setText(QEmp(TexteTaux(e.CalculerTauxEquivalentInteret())));
  // Without an insurance rate the equivalent is left blank, which agrees with the clearing done
  // when a fixed amount is typed.
  LabelTauxEqAssur->setText(QEmp(e.Emp_Tx_Assur == Currency() ? std::string() : TexteTaux(e.CalculerTauxEquivalentAssur())));
  LabelTauxEqCom->setText(QEmp(TexteTaux(e.CalculerTauxEquivalentCom())));
}

// Fills the firm and dossier columns next to the loan's accounts. Both arrays follow the seven
// rows of the "Choix des comptes" box: the two lender kinds, then the C.C.A., interest, insurance,
// file fees and commissions.
void TFormAsEmprunt::AfficherNiveaux() {
  const std::array<std::string, 7> commun = ComptesCabinetEmprunt();
  TParamCompte p;
  ChargerParamCompteEmprunt(nullptr, nullptr, p);
  const std::array<std::string, 7> dossier{p.Epc_Emp_Etab_Credit, p.Epc_Emp_Etab_Autre, p.Epc_CCA, p.Epc_Int_Charge,
                                           p.Epc_Assur_Prime,     p.Epc_Frais_Dossier,  p.Epc_Com};
  for (size_t i = 0; i < 7; ++i) {
    LabelsCommun[i]->setText(QEmp(commun[i]));
    LabelsDossier[i]->setText(QEmp(Trim(dossier[i])));
  }
}

// Opens the chart of accounts for one of the six edits and puts the account chosen in it. An index
// past the sixth edit throws, before anything is opened.
void TFormAsEmprunt::ChoisirCompte(size_t Indice) {
  const std::array<QLineEdit*, 6> comptes{EditCompteCPT, EditCompteCCA, EditCompteChInt, EditCompteAss,
                                          EditCompteFraisDoss, EditCompteComm};
  if (Indice >= comptes.size()) throw EGestion("Le bouton de choix de compte est invalide!");
  QLineEdit* edit = comptes[Indice];
  // The range of the firm's default account of that kind; the loan account's by the lender kind, the whole chart
  // when its edit is empty.
  const std::array<std::string, 7> commun = ComptesCabinetEmprunt();
  // The firm's accounts have one entry more than the edits, the second lender kind, hence the
  // shift: edit 1 (C.C.A.) takes commun[2], while edit 0 takes commun[0] or commun[1] by the
  // lender chosen.
  std::string racine = Indice == 0 ? (ComboQualPret->currentIndex() == 1 ? commun[1] : commun[0]) : commun[Indice + 1];
  if (Indice == 0 && TexteEdit(edit).empty()) racine.clear();
  std::string code, libelle;
  // With no root the chart is opened whole; with one it is limited to the range from the root to
  // the end CompteFinRacine gives for it.
  const bool choisi = racine.empty() ? AfficherPlanComptable(TexteEdit(edit), code, libelle)
                                     : AfficherPlanComptable(TexteEdit(edit), racine, CompteFinRacine(racine), code, libelle);
  // The chart closed on no line gives no account: the edit keeps its own.
  if (!choisi || code.empty()) return;
  edit->setText(QEmp(code));
}

void TFormAsEmprunt::AfficherLibellesComptes() {
  const std::array<QLineEdit*, 6> comptes{EditCompteCPT, EditCompteCCA, EditCompteChInt, EditCompteAss,
                                          EditCompteFraisDoss, EditCompteComm};
  for (size_t i = 0; i < comptes.size(); ++i) {
    const std::string c = TexteEdit(comptes[i]);
    // An empty edit clears its label without looking up an account.
    LibellesComptes[i]->setText(c.empty() ? QString() : QEmp(LibelleCompte(c)));
  }
}

// Copies the controls to FEmprunt without refusing anything: an unreadable date or number becomes
// 0, and the checks come later in Enregistrer or ValiderEmprunt. Nothing is stored here. Callers
// that need to know what changed take CaracteristiquesEcheance beforehand, since the former values
// are lost.
void TFormAsEmprunt::LireControles() {
  TEmprunt& e = *FEmprunt;
  // The amount being typed (the form closed from its edit) is committed as leaving it would; an edit the focus has
  // only just reached still shows its amount to the cent, which is not read back over the amount it holds.
  for (TEditMonnaie* m : findChildren<TEditMonnaie*>())
    if (m->hasFocus() && m->isModified()) m->Valider();
  e.Emp_Objet = TexteEdit(EditObjet);
  e.Emp_Nom_Pret = TexteEdit(EditNomPret);
  e.Emp_Qual_Pret = ComboQualPret->currentIndex() == 1 ? 1 : 0;
  e.Cpt_Code = TexteEdit(EditCompteCPT);
  e.Emp_CCA = TexteEdit(EditCompteCCA);
  e.Emp_Int_Charge = TexteEdit(EditCompteChInt);
  e.Emp_Assur_Prime = TexteEdit(EditCompteAss);
  e.Emp_Frais_Dossier = TexteEdit(EditCompteFraisDoss);
  e.Emp_Com = TexteEdit(EditCompteComm);
  e.Emp_Monnaie = ComboMonnaie->currentIndex() == 1 ? 'F' : 'E';
  // A list without a selection (-1) is read as its first choice, so the cast stays within the
  // enum.
  e.Emp_Mode_Calc = static_cast<TModeCalcul>(std::max(0, ComboModeCalc->currentIndex()));
  e.Emp_Periodicite = static_cast<TPeriodicite>(std::max(0, ComboPeriodicite->currentIndex()));
  e.Emp_Echoir = CheckEchoir->isChecked();
  e.Emp_Tx_Int = EditTauxInt->Montant();
  e.Emp_Tx_Assur = EditTauxAssur->Montant();
  e.Emp_Tx_Com = EditTauxCom->Montant();
  e.Emp_Mt_Assur_Fixe = EditAssurFixe->Montant();
  e.Emp_Mt_Com = EditComFixe->Montant();
  e.Emp_Mt_Frais = EditFrais->Montant();
  e.Emp_Mt_Nominal = EditNominal->Montant();
  e.Emp_Mt_Debloc_Initial = EditMtDebloc->Montant();
  // The hidden edit may still hold an older amount, so the instalment is read in constant mode
  // alone and is 0 in the others.
  e.Emp_Mt_Vers_Const = e.Emp_Mode_Calc == tmVersementConstant ? EditVersConst->Montant() : Currency();
  e.Emp_Mt_Garantie = EditMtGarantie->Montant();
  e.Emp_Mt_Part_Soc = EditPartSoc->Montant();
  e.Emp_Date_Debloc = LireDate(EditDateDebloc);
  e.Emp_Date_Prem_Vers = LireDate(EditDatePremVers);
  e.Emp_Duree = LireEntier(EditDuree);
  e.Emp_Jour_Ech = LireEntier(EditJourEch);
  e.Emp_Lib_Garantie = TexteEdit(EditLibGarantie);
  e.Emp_Surete = CheckSurete->isChecked();
  e.Emp_Prorat_Int = CheckProratInt->isChecked();
  e.Emp_Prorat_Assur = CheckProratAssur->isChecked();
  e.Emp_Prorat_Com = CheckProratCom->isChecked();
  e.Emp_Frais_Prem_Echeance = CheckFraisPremEch->isChecked();
}

// Forcer skips the comparison, for callers that have already read the controls into the loan.
void TFormAsEmprunt::Recalculer(bool Forcer) {
  // Leaving a field recomputes the instalment once a characteristic, or the instalment typed, has changed: a field
  // only passed through leaves the stored instalment as it is.
  const auto avant = std::tuple(CaracteristiquesEcheance(*FEmprunt), FEmprunt->Emp_Mt_Vers_Const);
  LireControles();
  if (Forcer || std::tuple(CaracteristiquesEcheance(*FEmprunt), FEmprunt->Emp_Mt_Vers_Const) != avant)
    RecalculerEcheanceEmprunt(*FEmprunt);
  // AfficherMode writes the instalment back to its edit; the flag keeps this from being handled as
  // an entry.
  FChargement = true;
  AfficherMode();
  FChargement = false;
}

// Gives the control to focus for a field that a check has refused, or null when the field has
// none, as for tceAucun; callers test for it. These controls are on the second tab, so callers go
// to tab 1 first.
QWidget* TFormAsEmprunt::Controle(TChampEmprunt Champ) const {
  switch (Champ) {
    case tceDuree: return EditDuree;
    case tceJourEch: return EditJourEch;
    case tceDateDebloc: return EditDateDebloc;
    case tceDatePremVers: return EditDatePremVers;
    case tceTauxInt: return EditTauxInt;
    case tceTauxAssur: return EditTauxAssur;
    case tceTauxCom: return EditTauxCom;
    case tceMtDebloc: return EditMtDebloc;
    // The drawdowns and the repayments are mended in their own windows: the focus goes to the button that opens them.
    case tceDeblocages: return BitBtnDeblocages;
    case tceRemboursements: return BitBtnRemboursements;
    default: return nullptr;
  }
}

// Changes tab without the save tied to currentChanged. Enregistrer itself calls this when it
// refuses a rate, so without the flag a refused save would start another one. The former value is
// put back, as the caller may be loading.
void TFormAsEmprunt::AllerOnglet(int Onglet) {
  const bool chargement = FChargement;
  FChargement = true;
  Onglets->setCurrentIndex(Onglet);
  FChargement = chargement;
}

// Reads, checks and stores the loan with its complement. False means that nothing was stored and
// that the user has seen a message; callers then give up what they were doing. After a refused
// rate FEmprunt already holds the typed values, so the loan in memory and the stored one differ
// until the next save.
bool TFormAsEmprunt::Enregistrer() {
  if (GestionAnalytiqueActive()) {
    // Checked before the controls are read, so a refusal here leaves FEmprunt untouched.
    if (!FrameAnalytique->VerifierSaisieAna()) {
      KelMessageDlg::Afficher("Saisie analytique incorrecte !", mtInformation, mbOKSeul);
      return false;
    }
    FComplement.SecN1 = FrameAnalytique->FSecN1;
    FComplement.SecN2 = FrameAnalytique->FSecN2;
    FComplement.SecN3 = FrameAnalytique->FSecN3;
    FComplement.CrCode = FrameAnalytique->FCrCode;
  }
  // The instalment is not part of this comparison, unlike in Recalculer: an instalment typed alone
  // is stored as it stands.
  const auto avant = CaracteristiquesEcheance(*FEmprunt);
  LireControles();
  // A characteristic typed and not yet left (the form closed from its edit) recomputes the instalment as leaving it
  // would; a loan left as it was keeps the instalment it holds.
  if (CaracteristiquesEcheance(*FEmprunt) != avant) RecalculerEcheanceEmprunt(*FEmprunt);
  TChampEmprunt champ = tceAucun;
  // Sets champ to the field at fault along with the message, which tells Controle where to put the
  // focus.
  const std::string erreur = ControlerTauxEmprunt(*FEmprunt, champ);
  if (!erreur.empty()) {
    KelMessageDlg::Afficher(erreur, mtWarning, mbOKSeul);
    AllerOnglet(1);
    if (QWidget* c = Controle(champ)) c->setFocus();
    return false;
  }
  EnregistrerEmprunt(*FEmprunt, FComplement);
  return true;
}

// Builds the schedule when the loan is valid. False, after a message and with the focus on the
// first field refused, tells QuitterEmprunt to keep the form on this loan.
bool TFormAsEmprunt::ConstruireTableau() {
  const TValidationEmprunt v = ValiderEmprunt(*FEmprunt);
  if (!v.Valide()) {
    KelMessageDlg::Afficher(v.Message(), mtWarning, mbOKSeul);
    AllerOnglet(1);
    if (QWidget* c = Controle(v.Premier)) c->setFocus();
    return false;
  }
  OuvrirTableau(true);
  return true;
}

// Shows the schedule window on the loan, then takes the stored loan as the new reference.
// Recalculer is the parameter here and hides the method of that name.
void TFormAsEmprunt::OuvrirTableau(bool Recalculer) {
  {
    // The block destroys the window before the loan is read again below.
    TFormAsTableauAmortissement t(this);
    t.AfficherFeuille(*FEmprunt, Recalculer);
  }
  FEmprunt->Rafraichir();
  // From here FEmpDebut is the loan as stored now, its events included, so the next comparison
  // reports changes made after this point. This holds as well when the window was opened without
  // recomputing.
  FEmpDebut->SetNumeroEmprunt(FEmprunt->Emp_Numero);
  FEmpDebut->Tableau().ChargerDeblocage();
  FEmpDebut->Tableau().ChargerRemboursement();
  FEmpDebut->Tableau().ChargerSuspension();
}

// The common way out of a loan, for closing, the navigator and the search; true allows leaving.
// The loan is saved first, so declining the recalculation keeps the new characteristics along with
// the old schedule. Accepting it opens the schedule, and an invalid loan then stops the departure.
bool TFormAsEmprunt::QuitterEmprunt() {
  if (!Enregistrer()) return false;
  if (!RecalculDemande(*FEmprunt, *FEmpDebut, [] {
        return KelMessageDlg::Afficher("Les caractéristiques de l'emprunt ont été modifiées. \rVoulez-vous recalculer "
                                       "le tableau d'amortissement ?",
                                       mtConfirmation, mbYesNo) == mrYes;
      }))
    return true;
  return ConstruireTableau();
}

void TFormAsEmprunt::done(int Resultat) {
  // A form without a loan number has nothing to save and closes at once. FQuitte keeps a second
  // call from saving and asking again; AfficherFeuille lowers it for the next showing.
  if (!FQuitte && !FEmprunt->Emp_Numero.empty()) {
    // Starts at false, so that an action that stops before its assignment leaves the form open
    // with what was typed.
    bool quitter = false;
    ExecuterActionFenetre([this, &quitter] { quitter = QuitterEmprunt(); });
    if (!quitter) return;
  }
  FQuitte = true;
  TFicheBDD::done(Resultat);
}

}  // namespace kel
