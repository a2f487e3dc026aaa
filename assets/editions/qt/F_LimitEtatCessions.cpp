// The disposals statement's dialog and registered edition (see F_LimitEtatCessions.h).
#include "assets/editions/qt/F_LimitEtatCessions.h"
#include "assets/editions/qt/OutilsEditionsQt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/DetailCessions.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

using namespace editionsqt;

namespace {

TFormLimitEtatCessions* gFormLimitEtatCessions = nullptr;
TFormEtatDesCessions* gFormEtatDesCessions = nullptr;

TDateTime DateSaisie(const QLineEdit* E) {
  TDateTime d = 0;
  return TryStrToDate(Trim(S(E->text())), d) ? d : 0;
}

}  // namespace

TFormEtatDesCessions::TFormEtatDesCessions(QWidget* Parent)
    : TFicheBDDEdition(Parent), FEtat(std::make_unique<TEtatCessions>(Selection)) {
  setObjectName("FormEtatDesCessions");
  FctCode = "IECE";
  EnteteAuto = false;
  GestionMilliard = true;
  DefinirQuickRep(FEtat->QuickRep());
}

TFormEtatDesCessions::~TFormEtatDesCessions() = default;

TFormLimitEtatCessions& FormLimitEtatCessions() {
  CreerFiches().CreerFiche(gFormLimitEtatCessions);
  return *gFormLimitEtatCessions;
}
TFormEtatDesCessions& FormEtatDesCessions() {
  CreerFiches().CreerFiche(gFormEtatDesCessions);
  return *gFormEtatDesCessions;
}

void AfficherEtatSorties(const std::string& ImNum) {
  if (!ImNum.empty()) DataModuleBDDImmo().ToutValider();
  FormEtatDesCessions();
  TFormLimitEtatCessions& f = FormLimitEtatCessions();
  f.FImmoDeb = f.FImmoFin = ImNum;
  f.Initialiser();
  f.exec();
}

TFormLimitEtatCessions::TFormLimitEtatCessions(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormLimitEtatCessions");
  setWindowTitle(QString::fromUtf8("Edition de l'état des sorties"));
  Previsualiser = [](TFormEtatDesCessions& Etat) { Etat.PrevisualiserModal(); };
  auto* g = new QGridLayout;
  const auto ligne = [&](int L, const char* Debut, const char* Fin, QLineEdit*& E1, QLineEdit*& E2, QToolButton*& B1,
                         QToolButton*& B2, QCheckBox*& C, const char* NomCase, const char* TexteCase, const char* N1,
                         const char* N2, int Longueur, bool Majuscules) {
    // The accounts' row, without a length of its own, takes account edits.
    E1 = Longueur == 0 ? EditCompteImmo(this, N1) : Edit(this, N1, Longueur, Majuscules);
    E2 = Longueur == 0 ? EditCompteImmo(this, N2) : Edit(this, N2, Longueur, Majuscules);
    B1 = Choix(this, (std::string("Bouton") + N1).c_str());
    B2 = Choix(this, (std::string("Bouton") + N2).c_str());
    C = Case(this, NomCase, TexteCase, true);
    g->addWidget(C, L, 0);
    g->addWidget(new QLabel(QString::fromUtf8(Debut), this), L, 1), g->addWidget(E1, L, 2), g->addWidget(B1, L, 3);
    g->addWidget(new QLabel(QString::fromUtf8(Fin), this), L, 4), g->addWidget(E2, L, 5), g->addWidget(B2, L, 6);
  };
  ligne(0, "Immobilisation début.", "Immobilisation fin.", EditImmoDeb, EditImmoFin, BoutonImmoDeb, BoutonImmoFin,
        CheckBoxToutesImmos, "CheckBoxToutesImmos", "Toutes immobilisations", "EditImmoDeb", "EditImmoFin", 6, true);
  ligne(1, "Compte début.", "Compte fin.", EditCompteDeb, EditCompteFin, BoutonCompteDeb, BoutonCompteFin,
        CheckBoxTousComptes, "CheckBoxTousComptes", "Tous n° de PC Immo.", "EditCompteDeb", "EditCompteFin", 0, false);
  ligne(2, "Code reg. début.", "Code reg. fin.", EditRegDeb, EditRegFin, BoutonRegDeb, BoutonRegFin, CheckBoxTousRegs,
        "CheckBoxTousRegs", "Tous codes Reg.", "EditRegDeb", "EditRegFin", 4, false);
  ligne(3, "Code sec. début.", "Code sec. fin.", EditSecDeb, EditSecFin, BoutonSecDeb, BoutonSecFin, CheckBoxTousSecs,
        "CheckBoxTousSecs", "Tous codes Sec.", "EditSecDeb", "EditSecFin", 4, false);
  MaskEditDateDeb = EditDate(this, "MaskEditDateDeb");
  MaskEditDateFin = EditDate(this, "MaskEditDateFin");
  CheckBoxToutesDates = Case(this, "CheckBoxToutesDates", "Toutes les dates d'acquisition", true);
  g->addWidget(CheckBoxToutesDates, 4, 0);
  g->addWidget(new QLabel(QString::fromUtf8("Date de début."), this), 4, 1), g->addWidget(MaskEditDateDeb, 4, 2);
  g->addWidget(new QLabel(QString::fromUtf8("Date de  fin."), this), 4, 4), g->addWidget(MaskEditDateFin, 4, 5);
  CheckBoxGenererEDI = Case(this, "CheckBoxGenererEDI", "Génération du fichier pour la télétransmission", false);
  EditMillesime = Edit(this, "EditMillesime", 4, false);
  EditMillesime->setVisible(false);
  CheckBoxTrfTot = Case(this, "CheckBoxTrfTot", "Transfert des totaux sur la liasse 2035-suite", false);
  CheckBoxTrfTot->setVisible(false);
  g->addWidget(CheckBoxGenererEDI, 5, 0, 1, 2);
  g->addWidget(new QLabel(QString::fromUtf8("Millésime"), this), 5, 2), g->addWidget(EditMillesime, 5, 3);
  g->addWidget(CheckBoxTrfTot, 5, 4, 1, 2);
  auto* arrete = new QGroupBox(QString::fromUtf8("Date d'arrêté"), this);
  MaskEditDateArrete = EditDate(arrete, "MaskEditDateArrete");
  (new QHBoxLayout(arrete))->addWidget(MaskEditDateArrete);
  RadioGroupRupture = new TGroupeRadioImmo(
      this, "RadioGroupRupture", "", {"Par n° de plan comptable immo.", "Par structure", "Par section", "Par regroupement"}, 0);
  RadioGroupTypeEdition =
      new TGroupeRadioImmo(this, "RadioGroupTypeEdition", "", {"Economique seulement", "Economique et fiscal"}, 0);
  RadioGroupSousTotal = new TGroupeRadioImmo(this, "RadioGroupSousTotal", "Sous-totalisation interne",
                                             {"Aucune", "Section", "Regroupement", "N° de plan comptable immo."}, 0);
  BitBtnApercu = new QPushButton(QString::fromUtf8("&Aperçu"), this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BitBtnApercu->setDefault(true);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BoutonImprimer = new TBoutonImprimer(this);
  BoutonImprimer->setObjectName("BoutonImprimer");
  auto* choix = new QHBoxLayout;
  choix->addWidget(arrete), choix->addWidget(RadioGroupRupture), choix->addWidget(RadioGroupTypeEdition),
      choix->addWidget(RadioGroupSousTotal);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch(), boutons->addWidget(BitBtnApercu), boutons->addWidget(BoutonImprimer),
      boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(g), principal->addLayout(choix), principal->addLayout(boutons);

  connect(CheckBoxToutesImmos, &QCheckBox::clicked, this,
          [this] { Plage(CheckBoxToutesImmos, EditImmoDeb, EditImmoFin, BoutonImmoDeb, BoutonImmoFin, 2); });
  connect(CheckBoxTousComptes, &QCheckBox::clicked, this,
          [this] { Plage(CheckBoxTousComptes, EditCompteDeb, EditCompteFin, BoutonCompteDeb, BoutonCompteFin, 3); });
  connect(CheckBoxTousRegs, &QCheckBox::clicked, this,
          [this] { Plage(CheckBoxTousRegs, EditRegDeb, EditRegFin, BoutonRegDeb, BoutonRegFin, 0); });
  connect(CheckBoxTousSecs, &QCheckBox::clicked, this,
          [this] { Plage(CheckBoxTousSecs, EditSecDeb, EditSecFin, BoutonSecDeb, BoutonSecFin, 1); });
  const char* const requete = "SELECT IM_NUM, IM_LIB, IM_NPCI FROM IMMOBILISATIONS";
  const auto choisir = [this, requete](QToolButton* B, QLineEdit* E, int32_t Genre, const char* Titre) {
    connect(B, &QToolButton::clicked, this,
            [this, E, Genre, Titre, requete] { ChoisirBorneEdition(E, Genre, Titre, FImmosChoix, requete); });
  };
  choisir(BoutonImmoDeb, EditImmoDeb, 2, "Immobilisation début");
  choisir(BoutonImmoFin, EditImmoFin, 2, "Immobilisation fin");
  choisir(BoutonCompteDeb, EditCompteDeb, 3, "Compte début");
  choisir(BoutonCompteFin, EditCompteFin, 3, "Compte fin");
  choisir(BoutonRegDeb, EditRegDeb, 0, "Regroupement début");
  choisir(BoutonRegFin, EditRegFin, 0, "Regroupement fin");
  choisir(BoutonSecDeb, EditSecDeb, 1, "Section début");
  choisir(BoutonSecFin, EditSecFin, 1, "Section fin");
  // The totals transfer runs exactly when the detail file is generated.
  connect(CheckBoxGenererEDI, &QCheckBox::toggled, this, [this](bool Coche) {
    EditMillesime->setVisible(Coche);
    if (Coche) EditMillesime->setText(Q(MillesimePropose(FinExercice())));
    CheckBoxTrfTot->setChecked(Coche);
  });
  connect(CheckBoxTrfTot, &QCheckBox::toggled, this, [this](bool Coche) {
    if (Coche) CheckBoxGenererEDI->setChecked(true);
  });
  connect(CheckBoxToutesDates, &QCheckBox::clicked, this, [this] {
    const bool toutes = CheckBoxToutesDates->isChecked();
    MaskEditDateDeb->setEnabled(!toutes), MaskEditDateFin->setEnabled(!toutes);
    if (!toutes) MaskEditDateDeb->setFocus();
  });
  RadioGroupRupture->SurClic = [this] { ActiverSousTotaux(); };
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] {
    NommerDocument();
    LancerEdition(diPrevu);
  });
  BoutonImprimer->OnClick = [this](TBoutonImprimer& B) {
    B.QuickReport = nullptr;
    NommerDocument();
    if (LancerEdition(diImprimante)) B.QuickReport = &FormEtatDesCessions().Etat().QuickRep();
  };
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) {
    Imprimer = FormEtatDesCessions().Etat().Table().Active() && FormEtatDesCessions().Etat().Table().RecordCount() > 0;
  };
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

TFormLimitEtatCessions::~TFormLimitEtatCessions() = default;

void TFormLimitEtatCessions::Plage(QCheckBox* Case, QLineEdit* Deb, QLineEdit* Fin, QToolButton* B1, QToolButton* B2,
                                   int32_t Genre) {
  TBorneQt e1(Deb), e2(Fin), b1(B1), b2(B2);
  ActiverBornesSelection(e1, e2, b1, b2, Genre, Case->isChecked());
}

void TFormLimitEtatCessions::Initialiser() {
  ActiverRechercheComptes(EditCompteDeb, EditCompteFin);
  MaskEditDateArrete->setText(Q(KELFormater::Date(DateRevision() > 0 ? DateRevision() : FinExercice())));
  MaskEditDateDeb->setText(Q(KELFormater::Date(DebutExercice())));
  MaskEditDateFin->setText(Q(KELFormater::Date(FinExercice())));
  for (QCheckBox* c : {CheckBoxToutesImmos, CheckBoxTousComptes, CheckBoxTousRegs, CheckBoxTousSecs, CheckBoxToutesDates})
    c->setChecked(true);
  Plage(CheckBoxTousComptes, EditCompteDeb, EditCompteFin, BoutonCompteDeb, BoutonCompteFin, 3);
  Plage(CheckBoxTousRegs, EditRegDeb, EditRegFin, BoutonRegDeb, BoutonRegFin, 0);
  Plage(CheckBoxTousSecs, EditSecDeb, EditSecFin, BoutonSecDeb, BoutonSecFin, 1);
  MaskEditDateDeb->setEnabled(false), MaskEditDateFin->setEnabled(false);
  CheckBoxGenererEDI->setChecked(false), CheckBoxTrfTot->setChecked(false);
  EditMillesime->setVisible(false);
  const bool preset = !FImmoDeb.empty() || !FImmoFin.empty();
  CheckBoxToutesImmos->setChecked(!preset);
  for (QWidget* w : std::initializer_list<QWidget*>{EditImmoDeb, EditImmoFin, BoutonImmoDeb, BoutonImmoFin})
    w->setEnabled(preset);
  EditImmoDeb->setText(Q(FImmoDeb)), EditImmoFin->setText(Q(FImmoFin));
  BitBtnApercu->setFocus();
  ActiverSousTotaux();
}

void TFormLimitEtatCessions::ActiverSousTotaux() {
  RadioGroupSousTotal->setEnabled(true);
  for (int i = 0; i < 4; ++i) RadioGroupSousTotal->Bouton(i)->setEnabled(true);
  const auto rupture = static_cast<TRuptureDotation>(std::max(0, RadioGroupRupture->ItemIndex()));
  RadioGroupSousTotal->SetItemIndex(
      SousTotalPermis(rupture, static_cast<TSousTotalDotation>(std::max(0, RadioGroupSousTotal->ItemIndex()))));
  switch (rupture) {
    case rdCompte: RadioGroupSousTotal->Bouton(stdCompte)->setEnabled(false); break;
    case rdStructure: RadioGroupSousTotal->setEnabled(false); break;
    case rdSection: RadioGroupSousTotal->Bouton(stdSection)->setEnabled(false); break;
    case rdRegroupement: RadioGroupSousTotal->Bouton(stdRegroupement)->setEnabled(false); break;
  }
}

bool TFormLimitEtatCessions::LancerEdition(TDestinationImpression Mode) {
  const bool messages = Mode != diNeant;
  TFormEtatDesCessions& etat = FormEtatDesCessions();
  TSelectionCessions& s = etat.Selection;
  s.Rupture = static_cast<TRuptureDotation>(std::max(0, RadioGroupRupture->ItemIndex()));
  s.SousTotal = static_cast<TSousTotalDotation>(std::max(0, RadioGroupSousTotal->ItemIndex()));
  s.Fiscal = RadioGroupTypeEdition->ItemIndex() == 1;
  if (Mode == diNeant) MaskEditDateArrete->setText(Q(KELFormater::Date(FinExercice())));
  if (KELBdd::CompterNbEnregTable(*DataModuleBDDImmo().TableCESSIONS()) == 0) {
    if (messages) {
      KelMessageDlg::Afficher("Aucune sortie n'est enregistrée !\r\nImpossible d'éditer.", mtInformation, mbOKSeul);
      done(mrCancel);
    }
    return false;
  }
  if (DataModuleBDDImmo().NBImmo() == 0) {
    if (messages) {
      KelMessageDlg::Afficher("Aucune immobilisation n'est enregistrée !\r\nImpossible d'éditer", mtWarning, mbOKSeul);
      done(mrCancel);
    }
    return false;
  }
  s.DateArrete = DateSaisie(MaskEditDateArrete);
  s.ToutesImmos = CheckBoxToutesImmos->isChecked();
  s.ImmoDeb = Trim(S(EditImmoDeb->text())), s.ImmoFin = Trim(S(EditImmoFin->text()));
  s.TousComptes = CheckBoxTousComptes->isChecked();
  s.CompteDeb = Trim(S(EditCompteDeb->text())), s.CompteFin = Trim(S(EditCompteFin->text()));
  s.TousRegroupements = CheckBoxTousRegs->isChecked();
  s.RegroupementDeb = S(EditRegDeb->text()), s.RegroupementFin = S(EditRegFin->text());
  s.TousSections = CheckBoxTousSecs->isChecked();
  s.SectionDeb = S(EditSecDeb->text()), s.SectionFin = S(EditSecFin->text());
  s.AcquisitionDeb = s.AcquisitionFin = 0;
  if (!CheckBoxToutesDates->isChecked()) s.AcquisitionDeb = DateSaisie(MaskEditDateDeb), s.AcquisitionFin = DateSaisie(MaskEditDateFin);
  int32_t lignes = 0;
  TAttente attente;
  attente.SetTitre("Patientez...");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&](TAttente*) { lignes = etat.Etat().Charger(); };
  attente.Executer();
  TestOk = true;
  if (lignes == 0) {
    if (messages)
      KelMessageDlg::Afficher("Il n'existe aucun enregistrement correspondant à ces critères,\r\nveuillez modifier votre "
                              "sélection !",
                              mtWarning, mbOKSeul);
    return false;
  }
  etat.Etat().GenererDetail = CheckBoxGenererEDI->isChecked();
  etat.Etat().TransfererTotaux = CheckBoxTrfTot->isChecked();
  etat.Etat().Millesime = Trim(S(EditMillesime->text()));
  if (Mode == diPrevu) Previsualiser(etat);
  return true;
}

void TFormLimitEtatCessions::NommerDocument() {
  TFormEtatDesCessions& etat = FormEtatDesCessions();
  TMasqueDocument& m = etat.MasqueDocument();
  m.AjouterCodeValeur("DATE_DEB", KELFormater::Date(DebutExercice()));
  const std::string arrete = Trim(S(MaskEditDateArrete->text()));
  m.AjouterCodeValeur("DATE_FIN", arrete.find_first_not_of(" /") == std::string::npos ? KELFormater::Date(FinExercice())
                                                                                      : arrete);
  AjouterBornesMasque(m, {EditImmoDeb, EditImmoFin, EditCompteDeb, EditCompteFin, EditSecDeb, EditSecFin, EditRegDeb,
                          EditRegFin, MaskEditDateDeb, MaskEditDateFin});
  TQuickRep& r = etat.Etat().QuickRep();
  r.ReportTitle = ContexteEdition().NomDocument(m, "IECE", r.ReportTitle);
}

// ---- The registered edition ------------------------------------------------------------------------------------

TIQREtatSorties::TIQREtatSorties(std::string Lib, bool IntegrerListe) : TIQREditionImmo(std::move(Lib), IntegrerListe) {}

void TIQREtatSorties::Preparer() {
  FPages.clear();
  FFiches.CreerFiche(gFormLimitEtatCessions);
  FFiches.CreerFiche(gFormEtatDesCessions);
  gFormLimitEtatCessions->Initialiser();
  gFormLimitEtatCessions->LancerEdition(diNeant);
}

TQuickRep& TIQREtatSorties::QuickRep() { return FormEtatDesCessions().Etat().QuickRep(); }

}  // namespace kel
