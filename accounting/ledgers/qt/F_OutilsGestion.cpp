// The management tools' window (see F_OutilsGestion.h).
#include "accounting/ledgers/qt/F_OutilsGestion.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

#include "accounting/DossierNPC.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/OutilsPlaquette.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/Couleurs.h"
#include "ui/StylesPolice.h"

namespace kel {

namespace {

QString QOG(const std::string& s) { return QString::fromStdString(s); }
std::string SOG(const QLineEdit* e) { return Trim(e->text().toStdString()); }
// A date of zero is refused even when it parses, since zero stands for "no date" in this code, as
// in the exercise list of FormShow.
bool DateOG(const QLineEdit* e, TDateTime& D) { return TryStrToDate(SOG(e), D) && D != 0; }

}  // namespace

// Sets up the single window behind the four tools, together with the preview and the two
// generators that it owns. BitBtnOkClick fills the lists and the shared table, then the preview
// calls back into the window as it loads and prints each report.
TFormOutilsGestion::TFormOutilsGestion(QWidget* Parent)
    : TFicheBDD(Parent),
      FPrevisualisation(std::make_unique<TPrevisualisation>()),
      FGenEs(std::make_unique<TGenerationES>(true)),
      FGenerationED(std::make_unique<TGenerationED>("TMP_TSIG")) {
  setObjectName("FormOutilsGestion");
  setWindowTitle("Outils de gestion");
  // Only a raw pointer is handed over; the window keeps ownership of FGenEs, which must stay alive
  // while FGenerationED uses it.
  FGenerationED->SetGenerationES(FGenEs.get());
  auto* racine = new QVBoxLayout(this);
  auto* periode = new QGridLayout;
  MaskEditDebut = new QLineEdit(this), MaskEditFin = new QLineEdit(this);
  MaskEditDebut->setObjectName("MaskEditDebut"), MaskEditFin->setObjectName("MaskEditFin");
  for (QLineEdit* e : {MaskEditDebut, MaskEditFin}) {
    // The 0 positions of the mask make the year digits optional, so a short year can be entered
    // and it is TryStrToDate that accepts or refuses it.
    e->setInputMask("99/99/0000;*");
    e->installEventFilter(this);
  }
  ComboBoxAnnee = new QComboBox(this);
  ComboBoxAnnee->setObjectName("ComboBoxAnnee");
  periode->addWidget(new QLabel("Exercice", this), 0, 0), periode->addWidget(ComboBoxAnnee, 0, 1);
  periode->addWidget(new QLabel("Date de début", this), 1, 0), periode->addWidget(MaskEditDebut, 1, 1);
  periode->addWidget(new QLabel("Date de fin", this), 2, 0), periode->addWidget(MaskEditFin, 2, 1);
  racine->addLayout(periode);
  CheckBoxExerciceEntier = new QCheckBox(this);
  CheckBoxExerciceEntier->setObjectName("CheckBoxExerciceEntier");
  racine->addWidget(CheckBoxExerciceEntier);
  PanelCocheDetail = new QGroupBox("Affichage du détail", this);
  PanelCocheDetail->setObjectName("PanelCocheDetail");
  auto* detail = new QHBoxLayout(PanelCocheDetail);
  const char* const details[3] = {"Pas de détail ", "Sans compte ", "Avec compte"};
  for (int i = 0; i < 3; ++i) {
    RadioDetail[i] = new QRadioButton(details[i], PanelCocheDetail);
    RadioDetail[i]->setObjectName(QOG(Format("RadioDetail%d", i)));
    detail->addWidget(RadioDetail[i]);
  }
  RadioDetail[0]->setChecked(true);
  racine->addWidget(PanelCocheDetail);
  PanelProrata = new QWidget(this);
  PanelProrata->setObjectName("PanelProrata");
  auto* prorata = new QHBoxLayout(PanelProrata);
  prorata->setContentsMargins(0, 0, 0, 0);
  CheckBoxProratiser = new QCheckBox("Proratiser sur", PanelProrata);
  CheckBoxProratiser->setObjectName("CheckBoxProratiser");
  UpDownNbMois = new QSpinBox(PanelProrata);
  UpDownNbMois->setObjectName("UpDownNbMois");
  UpDownNbMois->setRange(0, 99), UpDownNbMois->setValue(12), UpDownNbMois->setEnabled(false);
  LabelMois = new QLabel("mois", PanelProrata);
  LabelMois->setEnabled(false);
  prorata->addWidget(CheckBoxProratiser), prorata->addWidget(UpDownNbMois), prorata->addWidget(LabelMois), prorata->addStretch();
  racine->addWidget(PanelProrata);
  auto* boutons = new QHBoxLayout;
  BitBtnOk = new QPushButton("&Ok", this);
  BitBtnOk->setObjectName("BitBtnOk");
  BitBtnOk->setDefault(true);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  boutons->addStretch(), boutons->addWidget(BitBtnOk), boutons->addWidget(BitBtnFermer);
  racine->addLayout(boutons);
  connect(ComboBoxAnnee, &QComboBox::activated, this, [this] { ComboBoxAnneeChange(); });
  // toggled also fires on changes made by code, so the number of months and its label follow the
  // tick without a separate call.
  connect(CheckBoxProratiser, &QCheckBox::toggled, this, [this](bool Coche) { UpDownNbMois->setEnabled(Coche), LabelMois->setEnabled(Coche); });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { BitBtnOkClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });

  TPrevisualisation& p = *FPrevisualisation;
  p.Pagination = true;
  p.SetZoom(100);
  p.SetWindowState(Qt::WindowMaximized);
  TFormPrev& m = p.Moniteur();
  m.NumPremierEtatPagine = 0;
  m.RetirerIQRVide = false, m.ModeInteraction = false, m.PositionnementAutomatique = false, m.AfficherMessage = false;
  // These hooks capture the window and run during the output, after BitBtnOkClick has returned
  // from its preparation steps to Sortir. They rely on the members filled there: ListeConstEtats,
  // FVariante2025 and Per.
  m.SurAvantImprimerEtat = [this](TFormPrev& M) { SurAvantImprimerEtat(M); };
  m.SurApresChargement = [this](TFormPrev& M) { SurApresChargement(M); };
  m.SurApresChargementEtat = [this](TFormPrev& M) { SurApresChargementEtat(M); };
  m.SurEvaluerDynas = [this](TFormPrev& M, TCChampDynamique& C) { SurEvaluerDynas(M, C); };
  // Output goes through a replaceable function, with the preview as default. An empty function is
  // allowed: BitBtnOkClick then does all the preparation and shows nothing.
  Sortir = [](TPrevisualisation& P) { P.Previsualiser(); };
  Preparer(OGTsig);
}

TFormOutilsGestion::~TFormOutilsGestion() = default;

// Switches the window to one tool. TypeAppelOG is what BitBtnOkClick reads later to choose the
// documents, so the tool must be set through here for title, panels and reports to agree.
void TFormOutilsGestion::Preparer(TAppelOG Appel) {
  TypeAppelOG = Appel;
  setWindowTitle(QOG(std::string("Outils de gestion - ") + OutilGestion(Appel).Libelle));
  PanelCocheDetail->setVisible(Appel != OGChiffreCle);
  PanelProrata->setVisible(Appel == OGTsig);
  adjustSize();
}

// As in the three methods that follow, the tool is chosen before exec, because exec shows the
// window and blocks until it is closed.
void TFormOutilsGestion::AfficherTSIG() {
  Preparer(OGTsig);
  exec();
}
void TFormOutilsGestion::AfficherChiffresCles() {
  Preparer(OGChiffreCle);
  exec();
}
void TFormOutilsGestion::AfficherActifPassif() {
  Preparer(OGActifPassif);
  exec();
}
void TFormOutilsGestion::AfficherCompteResultat() {
  Preparer(OGCompteResultat);
  exec();
}

void TFormOutilsGestion::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  FormShow();
}

void TFormOutilsGestion::FormShow() {
  MaskEditDebut->setText(QOG(DateToStr(DebutExercice()))), MaskEditFin->setText(QOG(DateToStr(FinExercice())));
  ComboBoxAnnee->clear();
  ComboBoxAnnee->addItem("(Date de révision)");
  ComboBoxAnnee->addItem(QOG(DateToStr(FinExerciceNPlus(1)) + " (N+1)"));
  ComboBoxAnnee->addItem(QOG(DateToStr(FinExercice()) + " (N)"));
  // The items from 3 on stand for N-1, N-2...: the list stops at the first exercise the dossier does not keep.
  for (int32_t i = 1; i <= 9 && FinExerciceNMoins(i) != 0; ++i)
    ComboBoxAnnee->addItem(QOG(DateToStr(FinExerciceNMoins(i)) + Format(" (N-%d)", i)));
  const TDateTime revision = DateRevision();
  // The revision date is preselected only when it falls inside the exercise and before its last
  // day. For 01/01/2024 to 31/12/2024, a revision at 30/06/2024 selects item 0, while 31/12/2024
  // or later selects item 2, the full exercise N.
  ComboBoxAnnee->setCurrentIndex(revision >= DebutExercice() && revision < FinExercice() ? 0 : 2);
  ComboBoxAnneeChange();
  MaskEditDebut->setFocus();
}

void TFormOutilsGestion::ComboBoxAnneeChange() {
  const int k = ComboBoxAnnee->currentIndex();
  // The period starts as exercise N, which covers item 2 and also an empty selection. Items from 3
  // on are shifted by two: k = 4 gives N-2. For item 0, a revision date past the end of N takes
  // its start from N+1.
  TPeriode p{DebutExercice(), FinExercice()};
  if (k == 0)
    p = {DateRevision() > FinExercice() ? DebutExerciceNPlus(1) : DebutExercice(), DateRevision()};
  else if (k == 1)
    p = {DebutExerciceNPlus(1), FinExerciceNPlus(1)};
  else if (k >= 3)
    p = {DebutExerciceNMoins(k - 2), FinExerciceNMoins(k - 2)};
  MaskEditDebut->setText(QOG(DateToStr(p.Deb))), MaskEditFin->setText(QOG(DateToStr(p.Fin)));
  QFont police = MaskEditFin->font();
  police.setBold(k == 0);
  MaskEditFin->setFont(police);
  // The label is built from the end date, and setText on the edit does not go through the focus
  // handler, so it has to be refreshed here.
  MajLibelleExerciceEntier();
}

void TFormOutilsGestion::MajLibelleExerciceEntier() {
  TDateTime fin = 0;
  int a = 0, m = 0, j = 0;
  // An invalid end date leaves day and month at zero and the label reads "00/00". With 30/06/2024
  // it ends in "30/06"; the year is dropped because the same day and month serve for the earlier
  // years.
  if (DateOG(MaskEditFin, fin)) DecodeDate(fin, a, m, j);
  char texte[64];
  std::snprintf(texte, sizeof texte, "%02d/%02d", j, m);
  CheckBoxExerciceEntier->setText(QOG(std::string("Arrêter les années antérieures au ") + texte));
}

// Serves both date edits, despite its name; the event filter passes whichever lost the focus. A
// refused date returns before the bold and the label are updated, and the focus comes back once
// the current focus change is over.
bool TFormOutilsGestion::MaskEditDebutExit(QLineEdit* Edit) {
  TDateTime d = 0;
  if (!DateOG(Edit, d)) {
    KelMessageDlg::Afficher("Date incorrecte !", mtWarning, mbOKSeul);
    QTimer::singleShot(0, Edit, [Edit] { Edit->setFocus(); });
    return false;
  }
  if (Edit == MaskEditFin) {
    QFont police = Edit->font();
    police.setBold(d == DateRevision() && d != FinExercice());
    Edit->setFont(police);
  }
  MajLibelleExerciceEntier();
  return true;
}

bool TFormOutilsGestion::eventFilter(QObject* Objet, QEvent* Event) {
  // The visibility test avoids a warning about a date when the focus is lost while the window is
  // not on screen.
  if (Event->type() == QEvent::FocusOut && (Objet == MaskEditDebut || Objet == MaskEditFin) && isVisible())
    MaskEditDebutExit(static_cast<QLineEdit*>(Objet));
  return TFicheBDD::eventFilter(Objet, Event);
}

bool TFormOutilsGestion::BitBtnOkClick() {
  TDateTime deb = 0, fin = 0;
  // The dates are parsed again because Ok can be reached while an edit still holds a refused date.
  // Equal dates pass, which allows a period of one day.
  if (!DateOG(MaskEditDebut, deb) || !DateOG(MaskEditFin, fin) || fin < deb) {
    KelMessageDlg::Afficher("Dates incorrectes !", mtWarning, mbOKSeul);
    MaskEditDebut->setFocus();
    return false;
  }
  TPrevisualisation& p = *FPrevisualisation;
  // The window is reused for several runs, so the previous reports go first. ListeEtats, NomEtats
  // and ListeConstEtats are parallel lists indexed by report number: the loop below must add
  // exactly one item to each per document.
  p.ViderListeEtats();
  p.ListeEtats().clear(), p.NomEtats().clear();
  ListeConstEtats.clear();
  // The chart that governs the period chosen, not the dossier's current one: a period of N-1 may precede it.
  FVariante2025 = NPCApplicableADate(SOG(MaskEditDebut));
  const TOutilOG& outil = OutilGestion(TypeAppelOG);
  // The detail buttons keep their state while their panel is hidden, so the key figures force 0 in
  // the call below and do not use the button ticked for another tool.
  int detail = 0;
  for (int i = 0; i < 3; ++i)
    if (RadioDetail[i]->isChecked()) detail = i;
  const std::vector<TDocumentOG> documents =
      DocumentsOutilsGestion(TypeAppelOG, PlanReferenceDossier(), FVariante2025, TypeAppelOG == OGChiffreCle ? 0 : detail);
  TKELDataBase& plaquettes = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  TStringList regroupements;
  for (const TDocumentOG& d : documents) {
    const std::string fichier = plaquette::Joindre(ParametrageCommun().RepEtat, d.Vre + ".vre");
    // The table named here decides how a report gets its data. TMP_REGROUP is filled once below
    // for all the summary reports, whereas TMP_TSIG is refilled just before each detailed one.
    p.ListeEtats().push_back(fichier + ";DB_TEMP;" + (d.Detail ? "TMP_TSIG" : "TMP_REGROUP"));
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(plaquettes, "SELECT ETA_LIB FROM ETAT WHERE (ETA_CODE = " + KELValSQLJet::Instance().Texte(d.Etat) + ")");
    p.NomEtats().push_back(q->IsEmpty() ? std::string() : q->FieldByName("ETA_LIB").AsString());
    // A summary report gets an empty code, which SurAvantImprimerEtat takes as the sign that there
    // is no detail table to build.
    ListeConstEtats.push_back(d.Detail ? d.Etat : std::string());
    if (d.Detail)
      ListeRegroupementsEtat(d.Etat, regroupements, true, FVariante2025);
    else
      ListerRubriquesEtat(fichier, regroupements, false);
  }
  p.FctCode = outil.FctCode;

  // The general fill comes first because it writes the whole array; the chosen period and the
  // comparison periods then replace their own entries. Only the key figures override a third one.
  RemplirPeriodesExercices(Per);
  Per[0] = {deb, fin};
  const TCalendrierOG calendrier = CalendrierOutilsGestion();
  const int k = ComboBoxAnnee->currentIndex();
  const bool w = CheckBoxExerciceEntier->isChecked();
  Per[1] = PeriodeComparaisonOG(calendrier, deb, fin, k, w, 1);
  if (TypeAppelOG == OGChiffreCle) Per[2] = PeriodeComparaisonOG(calendrier, deb, fin, k, w, 2);

  TGenerationES& es = *FGenEs;
  es.FNomTable = "TMP_REGROUP";
  es.SetPeriodes(Per);
  es.FListeRegroup.clear();
  // Each entry keeps the text after its first semicolon, cut to 255 characters: "A;B;C" becomes
  // "B;C", and an entry without a semicolon is kept whole. The list covers all the documents, so a
  // single generation serves them all.
  for (const std::string& r : regroupements) {
    const size_t i = r.find(';');
    es.FListeRegroup.push_back((i == std::string::npos ? r : r.substr(i + 1)).substr(0, 255));
  }
  es.Executer();
  DeclarerTableTempPlaquette("TMP_REGROUP", "REG_CODE");

  p.MasqueDocument.AjouterCodeValeur("DATE_DEB", SOG(MaskEditDebut));
  p.MasqueDocument.AjouterCodeValeur("DATE_FIN", SOG(MaskEditFin));
  const std::string format = outil.FormatTitre;
  // The title format takes the two dates as text, start then end. An empty format gives an empty
  // title and skips Format altogether.
  p.ETitreEtatGED(format.empty() ? std::string() : Format(format.c_str(), SOG(MaskEditDebut), SOG(MaskEditFin)));
  // Output comes last, since the hooks it triggers read the lists, the periods and the generated
  // table prepared above.
  if (Sortir) Sortir(p);
  return true;
}

void TFormOutilsGestion::SurAvantImprimerEtat(TFormPrev& Moniteur) {
  const size_t n = static_cast<size_t>(Moniteur.NumeroEtat());
  // A negative report number becomes a very large one through the cast and is stopped by the same
  // bound test. Summary reports leave here too, through their empty code.
  if (n >= ListeConstEtats.size() || ListeConstEtats[n].empty()) return;
  TGenerationED& ed = *FGenerationED;
  PreparerGenerationEtatDetail(ed, ListeConstEtats[n], FVariante2025);
  ed.FNbAnnees = 2;
  // TMP_TSIG is shared by the detailed reports, so it has to be generated again right before each
  // one prints; filling it once in advance would leave every report with the rows of the last.
  ed.Executer();
  DeclarerTableTempPlaquette("TMP_TSIG", "VRE_NUM");
}

void TFormOutilsGestion::SurApresChargementEtat(TFormPrev& Moniteur) {
  TImpressionVRE& e = *Moniteur.ListeImpressionVRE().Elements(Moniteur.NumeroEtat()).IVRE;
  e.UtiliseVREIndex = !e.FDP();
}

void TFormOutilsGestion::SurApresChargement(TFormPrev& Moniteur) {
  TListeImpressionVRE& liste = Moniteur.ListeImpressionVRE();
  for (int i = 0; i < liste.Count(); ++i) {
    // A new label is created for each report because each one is attached to its own report. The
    // square bounds leave room for the word at 45 degrees, and the transparency lets the figures
    // show through.
    auto* projet = new TCXLabel;
    projet->Caption = "PROJET";
    projet->Font.Nom = "Arial";
    projet->Font.Taille = 36;  // 48 pixels high on the screen
    projet->Font.Style = fsGras;
    projet->Font.Couleur = clSilver;
    projet->SetAngle(45);
    projet->Transparent = true;
    projet->SetBounds({1, 1, 241, 241});
    liste.Elements(i).IVRE->AffilierComposant(projet);
  }
}

void TFormOutilsGestion::SurEvaluerDynas(TFormPrev& Moniteur, TCChampDynamique& Champ) {
  const std::string& code = Champ.Code();
  // The prefix test covers every code beginning with ANA_LIB, such as ANA_LIB1, and compare
  // accepts codes shorter than seven characters. These fields are blanked here so that they do not
  // reach the general filling at the end.
  if (code == "MISSION" || code == "CODE_REGROUP" || code.compare(0, 7, "ANA_LIB") == 0 || code == "CONTROLE_FAUX_1" ||
      code == "CONTROLE_FAUX_2") {
    Champ.SetEnChaine("");
  } else if (code == "PRORATISE") {
    Champ.SetEnChaine(CheckBoxProratiser->isChecked() ? Format("N.B. : variation relative proratisée sur %d mois", UpDownNbMois->value())
                                                      : std::string());
  } else if (code == "PRO_N" || code == "PRO_N1" || code == "PRO_N2" || code == "PRO_N3" || code == "PRO_N4") {
    // The digit after "PRO_N" is the period's index: "PRO_N2" gives 2 and plain "PRO_N" gives 0.
    // The exact comparisons above guarantee that a sixth character exists whenever it is read and
    // that the index stays between 0 and 4.
    const int32_t i = code == "PRO_N" ? 0 : code[5] - '0';
    const TPeriodes periodes = FGenEs->Periodes();
    Champ.SetEnDecimal(FacteurProrataOG(CheckBoxProratiser->isChecked(), UpDownNbMois->value(), periodes[static_cast<size_t>(i)], i,
                                        FGenEs->NbPeriodes()));
  } else if (code == "TITRE") {
    // The name is looked up by report number in the list handed to the preview, and a number
    // outside it yields an empty title instead of an invalid access.
    const size_t n = static_cast<size_t>(Moniteur.NumeroEtat());
    Champ.SetEnChaine(n < Moniteur.NomEtats.size() ? Moniteur.NomEtats[n] : std::string());
  } else {
    // Any other code is left to the dossier's general filling, which receives the periods of the
    // current run through Per.
    RemplirChampDynamiqueDossier(Champ, Per, MonnaieDossier());
  }
}

}  // namespace kel
