// The disposals list's dialog, form and registered edition (see F_ChoixRuptureCession.h).
#include "assets/editions/qt/F_ChoixRuptureCession.h"
#include "assets/editions/qt/OutilsEditionsQt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

using namespace editionsqt;

namespace {

TFormChoixRuptureCession* gFormChoixRuptureCession = nullptr;
TFormListeCession* gFormListeCession = nullptr;

TDateTime DateListe(const QLineEdit* E) {
  TDateTime d = 0;
  return TryStrToDate(Trim(S(E->text())), d) ? d : 0;
}

}  // namespace

TFormListeCession::TFormListeCession(QWidget* Parent)
    : TFicheBDDEdition(Parent), FListe(std::make_unique<TListeCessions>(Selection)) {
  setObjectName("FormListeCession");
  FctCode = "ILCE";
  EnteteAuto = false;
  GestionMilliard = true;
  DefinirQuickRep(FListe->QuickRep());
}

TFormListeCession::~TFormListeCession() = default;

TFormChoixRuptureCession& FormChoixRuptureCession() {
  CreerFiches().CreerFiche(gFormChoixRuptureCession);
  return *gFormChoixRuptureCession;
}
TFormListeCession& FormListeCession() {
  CreerFiches().CreerFiche(gFormListeCession);
  return *gFormListeCession;
}

void AfficherListeSorties() {
  FormListeCession();
  TFormChoixRuptureCession& f = FormChoixRuptureCession();
  f.FImmoDeb.clear(), f.FImmoFin.clear();
  f.Initialiser();
  f.exec();
}

TFormChoixRuptureCession::TFormChoixRuptureCession(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormChoixRuptureCession");
  setWindowTitle(QString::fromUtf8("Edition des sorties"));
  Previsualiser = [](TFormListeCession& Liste) { Liste.PrevisualiserModal(); };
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
  ligne(0, "Immobilisation début", "Immobilisation fin", EditImmoDeb, EditImmoFin, BoutonImmoDeb, BoutonImmoFin,
        CheckBoxToutesImmos, "CheckBoxToutesImmos", "Toutes immobilisations", "EditImmoDeb", "EditImmoFin", 6, true);
  ligne(1, "Compte début", "Compte fin", EditCompteDeb, EditCompteFin, BoutonCompteDeb, BoutonCompteFin,
        CheckBoxTousComptes, "CheckBoxTousComptes", "Tous n° de PC Immo.", "EditCompteDeb", "EditCompteFin", 0, false);
  ligne(2, "Code reg. début", "Code reg. fin", EditRegDeb, EditRegFin, BoutonRegDeb, BoutonRegFin, CheckBoxTousRegs,
        "CheckBoxTousRegs", "Tous codes Reg.", "EditRegDeb", "EditRegFin", 4, false);
  ligne(3, "Code sec. début", "Code sec. fin", EditSecDeb, EditSecFin, BoutonSecDeb, BoutonSecFin, CheckBoxTousSecs,
        "CheckBoxTousSecs", "Tous codes Sec.", "EditSecDeb", "EditSecFin", 4, false);
  auto* dates = new QGroupBox(this);
  auto* gd = new QHBoxLayout(dates);
  CheckBoxToutesDates = Case(dates, "CheckBoxToutesDates", "Toutes dates de sorties", true);
  MaskEditDateDeb = EditDate(dates, "MaskEditDateDeb");
  MaskEditDateFin = EditDate(dates, "MaskEditDateFin");
  gd->addWidget(CheckBoxToutesDates);
  gd->addWidget(new QLabel(QString::fromUtf8("Sorties entre le"), dates)), gd->addWidget(MaskEditDateDeb);
  gd->addWidget(new QLabel(QString::fromUtf8("et le "), dates)), gd->addWidget(MaskEditDateFin);
  RadioGroupRupture = new TGroupeRadioImmo(this, "RadioGroupRupture", "",
                                           {"Par n° de plan comptable immo.", "Par n° d'immobilisation", "Par structure",
                                            "Par code regroupement", "Par code section", "Par date d'entrée"},
                                           0, 2);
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
  choix->addWidget(RadioGroupRupture), choix->addWidget(RadioGroupSousTotal);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch(), boutons->addWidget(BitBtnApercu), boutons->addWidget(BoutonImprimer),
      boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(g), principal->addWidget(dates), principal->addLayout(choix), principal->addLayout(boutons);

  connect(CheckBoxToutesImmos, &QCheckBox::clicked, this,
          [this] { Plage(CheckBoxToutesImmos, EditImmoDeb, EditImmoFin, BoutonImmoDeb, BoutonImmoFin, 2); });
  connect(CheckBoxTousComptes, &QCheckBox::clicked, this,
          [this] { Plage(CheckBoxTousComptes, EditCompteDeb, EditCompteFin, BoutonCompteDeb, BoutonCompteFin, 3); });
  connect(CheckBoxTousRegs, &QCheckBox::clicked, this,
          [this] { Plage(CheckBoxTousRegs, EditRegDeb, EditRegFin, BoutonRegDeb, BoutonRegFin, 0); });
  connect(CheckBoxTousSecs, &QCheckBox::clicked, this,
          [this] { Plage(CheckBoxTousSecs, EditSecDeb, EditSecFin, BoutonSecDeb, BoutonSecFin, 1); });
  connect(CheckBoxToutesDates, &QCheckBox::clicked, this, [this] {
    const bool toutes = CheckBoxToutesDates->isChecked();
    if (toutes) {
      MaskEditDateDeb->setText(Q(KELFormater::Date(DebutExercice())));
      MaskEditDateFin->setText(Q(KELFormater::Date(FinExercice())));
    }
    MaskEditDateDeb->setEnabled(!toutes), MaskEditDateFin->setEnabled(!toutes);
    if (!toutes) MaskEditDateDeb->setFocus();
  });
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
  RadioGroupRupture->SurClic = [this] { ActiverSousTotaux(); };
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] {
    NommerDocument();
    LancerEdition(diPrevu);
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  BoutonImprimer->OnClick = [this](TBoutonImprimer& B) {
    B.QuickReport = nullptr;
    NommerDocument();
    if (LancerEdition(diImprimante)) B.QuickReport = &FormListeCession().Liste().QuickRep();
  };
  BoutonImprimer->AvantImpression = [](TBoutonImprimer&, bool& Imprimer) {
    TMemTable& t = FormListeCession().Liste().Table();
    Imprimer = t.Active() && t.RecordCount() > 0;
  };
  ApresCreation();
}

TFormChoixRuptureCession::~TFormChoixRuptureCession() = default;

void TFormChoixRuptureCession::Plage(QCheckBox* Case, QLineEdit* Deb, QLineEdit* Fin, QToolButton* B1, QToolButton* B2,
                                     int32_t Genre) {
  TBorneQt e1(Deb), e2(Fin), b1(B1), b2(B2);
  ActiverBornesSelection(e1, e2, b1, b2, Genre, Case->isChecked());
}

void TFormChoixRuptureCession::Initialiser() {
  ActiverRechercheComptes(EditCompteDeb, EditCompteFin);
  for (QCheckBox* c : {CheckBoxToutesImmos, CheckBoxTousComptes, CheckBoxTousRegs, CheckBoxTousSecs, CheckBoxToutesDates})
    c->setChecked(true);
  Plage(CheckBoxToutesImmos, EditImmoDeb, EditImmoFin, BoutonImmoDeb, BoutonImmoFin, 2);
  Plage(CheckBoxTousComptes, EditCompteDeb, EditCompteFin, BoutonCompteDeb, BoutonCompteFin, 3);
  Plage(CheckBoxTousRegs, EditRegDeb, EditRegFin, BoutonRegDeb, BoutonRegFin, 0);
  Plage(CheckBoxTousSecs, EditSecDeb, EditSecFin, BoutonSecDeb, BoutonSecFin, 1);
  MaskEditDateDeb->setText(Q(KELFormater::Date(DebutExercice())));
  MaskEditDateFin->setText(Q(KELFormater::Date(FinExercice())));
  MaskEditDateDeb->setEnabled(false), MaskEditDateFin->setEnabled(false);
  if (!FImmoDeb.empty() && !FImmoFin.empty()) {
    CheckBoxToutesImmos->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{EditImmoDeb, EditImmoFin, BoutonImmoDeb, BoutonImmoFin})
      w->setEnabled(true);
    EditImmoDeb->setText(Q(FImmoDeb)), EditImmoFin->setText(Q(FImmoFin));
  }
  BitBtnApercu->setFocus();
  ActiverSousTotaux();
}

void TFormChoixRuptureCession::ActiverSousTotaux() {
  RadioGroupSousTotal->setEnabled(true);
  for (int i = 0; i < 4; ++i) RadioGroupSousTotal->Bouton(i)->setEnabled(true);
  const int rupture = std::max(0, RadioGroupRupture->ItemIndex());
  RadioGroupSousTotal->SetItemIndex(SousTotalListePermis(rupture, std::max(0, RadioGroupSousTotal->ItemIndex())));
  switch (rupture) {
    case 0: RadioGroupSousTotal->Bouton(3)->setEnabled(false); break;
    case 3: RadioGroupSousTotal->Bouton(2)->setEnabled(false); break;
    case 4: RadioGroupSousTotal->Bouton(1)->setEnabled(false); break;
    default: RadioGroupSousTotal->setEnabled(false); break;
  }
}

void TFormChoixRuptureCession::NommerDocument() {
  TFormListeCession& liste = FormListeCession();
  TMasqueDocument& m = liste.MasqueDocument();
  m.AjouterCodeValeur("DATE_DEB", KELFormater::Date(DebutExercice()));
  m.AjouterCodeValeur("DATE_FIN", KELFormater::Date(FinExercice()));
  AjouterBornesMasque(m, {EditImmoDeb, EditImmoFin, EditCompteDeb, EditCompteFin, EditSecDeb, EditSecFin, EditRegDeb,
                          EditRegFin, MaskEditDateDeb, MaskEditDateFin});
  TQuickRep& r = liste.Liste().QuickRep();
  r.ReportTitle = ContexteEdition().NomDocument(m, "ILCE", r.ReportTitle);
}

bool TFormChoixRuptureCession::LancerEdition(TDestinationImpression Mode) {
  const bool messages = Mode != diNeant;
  TFormListeCession& liste = FormListeCession();
  TSelectionListeCessions& s = liste.Selection;
  s.Rupture = std::max(0, RadioGroupRupture->ItemIndex());
  s.SousTotal = std::max(0, RadioGroupSousTotal->ItemIndex());
  s.TexteDateDeb = S(MaskEditDateDeb->text()), s.TexteDateFin = S(MaskEditDateFin->text());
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
  s.ToutesImmos = CheckBoxToutesImmos->isChecked();
  s.ImmoDeb = Trim(S(EditImmoDeb->text())), s.ImmoFin = Trim(S(EditImmoFin->text()));
  s.TousComptes = CheckBoxTousComptes->isChecked();
  s.CompteDeb = Trim(S(EditCompteDeb->text())), s.CompteFin = Trim(S(EditCompteFin->text()));
  s.TousRegroupements = CheckBoxTousRegs->isChecked();
  s.RegroupementDeb = Trim(S(EditRegDeb->text())), s.RegroupementFin = Trim(S(EditRegFin->text()));
  s.TousSections = CheckBoxTousSecs->isChecked();
  s.SectionDeb = Trim(S(EditSecDeb->text())), s.SectionFin = Trim(S(EditSecFin->text()));
  s.ToutesDates = CheckBoxToutesDates->isChecked();
  s.DateDeb = DateListe(MaskEditDateDeb), s.DateFin = DateListe(MaskEditDateFin);
  int32_t lignes = 0;
  TAttente attente;
  attente.SetTitre("Patientez...");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&](TAttente*) { lignes = liste.Liste().Charger(); };
  attente.Executer();
  if (lignes == 0) {
    if (messages)
      KelMessageDlg::Afficher("Il n'existe aucun enregistrement correspondant à ces critères !", mtWarning, mbOKSeul);
    return false;
  }
  if (Mode == diPrevu) Previsualiser(liste);
  return true;
}

// ---- The registered edition ------------------------------------------------------------------------------------

TIQREditionListeSorties::TIQREditionListeSorties(std::string Lib, bool IntegrerListe)
    : TIQREditionImmo(std::move(Lib), IntegrerListe) {}

void TIQREditionListeSorties::Preparer() {
  FPages.clear();
  FFiches.CreerFiche(gFormChoixRuptureCession);
  FFiches.CreerFiche(gFormListeCession);
  gFormChoixRuptureCession->Initialiser();
  gFormChoixRuptureCession->LancerEdition(diNeant);
  // By asset number over the whole register and exercise, whatever the dialog holds.
  TSelectionListeCessions& s = gFormListeCession->Selection;
  s = TSelectionListeCessions();
  s.Rupture = 1;
  s.TexteDateDeb = KELFormater::Date(DebutExercice()), s.TexteDateFin = KELFormater::Date(FinExercice());
  gFormListeCession->Liste().Charger();
}

TQuickRep& TIQREditionListeSorties::QuickRep() { return FormListeCession().Liste().QuickRep(); }

}  // namespace kel
