// The fiscal-result screens 2151, 2139-B, 2036 and 2035 (see F_ISResultatFiscal.h).
#include "yearend/corporatetax/qt/F_ISResultatFiscal.h"
#include "yearend/corporatetax/qt/MenuCreditsIS.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include <filesystem>
#include <tuple>

#include "booklet/engine/U_EditeurDetail.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_MoteurImpression.h"
#include "ui/TAttente.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "foundation/KELFichier.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/corporatetax/addbacks/PagesCerfaIS.h"
#include "yearend/corporatetax/qt/ApercuPageCerfaIS.h"
#include "yearend/corporatetax/qt/E_EditionDetailResultatFiscal.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie330.h"

namespace kel {

namespace {

// Background for the state clrSaisiAbsent in Afficher; it is a TColor, so it passes through
// CouleurQt before painting.
constexpr TColor kCouleurSaisieAbsente = 0xBFD3AD;

// What the screen shows of a form: its groups of lines (a title, then code, label, Ref of the amount label, and
// whether a detail button goes with it).
struct TLigneEcranResultat {
  // Ref, not Code, identifies the line: it is the key of FLabels and FCodes, the suffix of the
  // widget names and the argument of Etat. It must be unique within a form, whereas Code is only
  // displayed and may be empty or repeated. The pointers refer to string literals, so nothing has
  // to be freed.
  const char *Code, *Libelle, *Ref;
  // When true, the line gets a button leading to OuvrirDetail, which supports two-character Refs
  // only.
  bool Detail;
};
struct TGroupeEcranResultat {
  // An empty title takes no row in the grid.
  const char* Titre;
  std::vector<TLigneEcranResultat> Lignes;
};

// Describes the layout of a form as data; the constructor draws groups and lines in the order
// given here. A line added here also needs a state under the same Ref in TResultatFiscal, or
// Afficher leaves its amount unfilled.
std::vector<TGroupeEcranResultat> Groupes(TFormeResultatFiscal F) {
  switch (F) {
    case TFormeResultatFiscal::rf2151:
      return {{"", {{"WA", "", "WA", false}, {"WQ", "", "WQ", false}}},
              {"Réintégrations", {{"WO", "Réintégrations diverses à détailler", "WO", true}, {"WP", "TOTAL I", "WP", false}}},
              {"Déductions", {{"WZ", "Déductions diverses à détailler", "WZ", true}, {"XA", "TOTAL II", "XA", false}}},
              {"Résultat fiscal avant imputation des déficits reportables",
               {{"XB", "Bénéfice (Total I - Total II)", "XB", false}, {"XC", "Déficit (Total II - Total I)", "XC", false}}}};
    // The two totals have no box code on this form, so Tot1 and Tot2 serve as their Refs.
    case TFormeResultatFiscal::rf2139B:
      return {{"", {{"FK", "", "FK", false}, {"FL", "", "FL", false}}},
              {"Réintégrations", {{"FP", "Réintégrations diverses à détailler", "FP", true}, {"", "TOTAL I", "Tot1", false}}},
              {"Déductions", {{"FR", "Déductions diverses à détailler", "FR", true}, {"", "TOTAL II", "Tot2", false}}},
              {"Résultat fiscal",
               {{"FS", "Bénéfice (Total I - Total II)", "FS", false}, {"FT", "Déficit (Total II - Total I)", "FT", false}}}};
    // BNC and BIC show the same codes 12, 8, 13 and 14, so the Refs keep them apart: code 12 is
    // 36112 in the first group and 36212 in the second. No line here has a detail button.
    case TFormeResultatFiscal::rf2036:
      return {{"", {{"", "", "Resultat", false}}},
              {"BNC",
               {{"", "TOTAL I", "T3612", false},
                {"12", "Réintégrations diverses à détailler", "36112", false},
                {"", "TOTAL II", "T3611", false},
                {"8", "Déductions diverses à détailler", "36108", false},
                {"13", "Bénéfice (Total I - Total II)", "T3613", false},
                {"14", "Déficit (Total II - Total I)", "T3614", false}}},
              {"BIC",
               {{"", "TOTAL I", "T3622", false},
                {"12", "Réintégrations diverses à détailler", "36212", false},
                {"", "TOTAL II", "T3621", false},
                {"8", "Déductions diverses à détailler", "36208", false},
                {"13", "Bénéfice (Total I - Total II)", "T3623", false},
                {"14", "Déficit (Total II - Total I)", "T3624", false}}}};
    // Leaves the switch for the return below, which therefore also serves a value without a case
    // of its own.
    case TFormeResultatFiscal::rf2035:
      break;
  }
  return {{"Recettes", {{"AF", "Gains divers", "AF", true}, {"AG", "TOTAL I (lignes 4 à 6)", "AG", false}}},
          {"Dépenses",
           {{"23", "Frais de véhicules", "GF", false}, {"BP", "Pertes diverses", "BP", true},
            {"BR", "TOTAL II (lignes 8 à 32)", "BR", false}}},
          {"", {{"", "", "BEN", false}, {"", "", "DEF", false}}},
          {"Réintégrations", {{"CC", "Réintégrations diverses à détailler", "CC", true}, {"CE", "TOTAL III (ligne 34 à 37)", "CE", false}}},
          {"Déductions", {{"CL", "Déductions diverses à détailler", "CL", true}, {"CN", "TOTAL IV (lignes 39 à 44)", "CN", false}}},
          {"Résultat fiscal", {{"CP", "Bénéfice", "CP", false}, {"CR", "Déficit", "CR", false}}}};
}

// Changes a copy of the label's palette and gives it back. A QLabel does not fill its background
// by default, so without setAutoFillBackground the Fond colour would not show.
void Peindre(TLabelMonnaie& L, const QColor& Fond, const QColor& Texte) {
  QPalette p = L.palette();
  p.setColor(QPalette::Window, Fond);
  p.setColor(QPalette::WindowText, Texte);
  L.setPalette(p);
  L.setAutoFillBackground(true);
}

}  // namespace

// Builds one screen for four forms: Forme selects the lines, the Cerfa buttons and the notice. The
// amounts stay unfilled here; the first show event loads them.
TFormISResultatFiscal::TFormISResultatFiscal(TFormeResultatFiscal Forme, const char* Nom, const char* Titre, QWidget* Parent)
    : TKELForm(Parent), FFormulaire(std::make_unique<TResultatFiscal>(Forme, PlanReferenceDossier())),
      FApercu(std::make_unique<TApercuPageCerfaIS>(true)) {
  setObjectName(Nom);
  setWindowTitle(QString::fromUtf8(Titre));
  auto* principal = new QVBoxLayout(this);
  LabelEntete = new QLabel(QString::fromUtf8(FFormulaire->Entete), this);
  LabelEntete->setObjectName("LabelEntete");
  QFont gras = LabelEntete->font();
  gras.setBold(true);
  LabelEntete->setFont(gras);
  principal->addWidget(LabelEntete);
  auto* corps = new QWidget(this);
  auto* g = new QGridLayout(corps);
  // Counts grid rows, titles included. For 2151: WA and WQ take rows 0 and 1, the title
  // "Réintégrations" row 2, WO with its button row 3 and WP row 4.
  int ligne = 0;
  for (const TGroupeEcranResultat& groupe : Groupes(Forme)) {
    if (*groupe.Titre != '\0') {
      auto* t = new QLabel(QString::fromUtf8(groupe.Titre), corps);
      t->setFont(gras);
      g->addWidget(t, ligne++, 0, 1, 4);
    }
    for (const TLigneEcranResultat& l : groupe.Lignes) {
      const std::string ref = l.Ref;
      auto* code = new QLabel(QString::fromUtf8(l.Code), corps);
      code->setObjectName(QString::fromStdString("Label" + ref));
      FCodes[ref] = code;
      g->addWidget(code, ligne, 0);
      g->addWidget(new QLabel(QString::fromUtf8(l.Libelle), corps), ligne, 1);
      auto* m = new TLabelMonnaie(corps);
      m->setObjectName(QString::fromStdString("LabelMonnaieCalc" + ref));
      m->GestionVide = true;
      // Until the first load the label holds the "not filled in" amount rather than a zero that
      // could be read as a result.
      m->SetMontant(MontantNonRenseigne);
      // The label belongs to its Qt parent; the map only keeps a pointer, for Afficher and
      // LabelCalc to find it by Ref.
      FLabels[ref] = m;
      g->addWidget(m, ligne, 2);
      if (l.Detail) {
        auto* b = new QPushButton(QString::fromStdString(ref), corps);
        b->setObjectName(QString::fromStdString("BitBtn" + ref));
        // The Ref is read back from the object name: "BitBtnWO" without its six-character prefix
        // gives "WO". Exactly two characters are taken, so a longer Ref would be cut and a renamed
        // button would open the wrong line.
        connect(b, &QPushButton::clicked, this, [this, b] { OuvrirDetail(b->objectName().toStdString().substr(6, 2)); });
        g->addWidget(b, ligne, 3);
      }
      ++ligne;
    }
  }
  principal->addWidget(corps, 1);
  auto* bas = new QHBoxLayout;
  BitBtnEdition = new QPushButton(QString::fromUtf8("&Edition..."), this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  PopupMenuEdition = new QMenu(this);
  PopupMenuEdition->setObjectName("PopupMenuEdition");
  QAction* edition = PopupMenuEdition->addAction(QString::fromUtf8("Edition résultat fiscal..."));
  edition->setObjectName("MenuItemEditionResultatFiscal");
  connect(edition, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { EditionResultatFiscal(); }); });
  PopupMenuEdition->addSeparator();
  QAction* pages = PopupMenuEdition->addAction(QString::fromUtf8(
      Forme == TFormeResultatFiscal::rf2151    ? "Cerfa 2151"
      : Forme == TFormeResultatFiscal::rf2139B ? "Cerfa 2139B"
      : Forme == TFormeResultatFiscal::rf2036  ? "Cerfa 2036"
                                               : "Cerfas 2035A et B + détails"));
  pages->setObjectName("MenuItemCerfa");
  connect(pages, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { ImprimerCerfas(); }); });
  // The callback lets the credit entries of the menu reload and redraw this screen.
  AjouterMenuCreditsIS(*PopupMenuEdition, TMenuCreditsIS::mcResultatFiscal, [this] { ChargementRegroupement(true); });
  BitBtnEdition->setMenu(PopupMenuEdition);
  BitBtnFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  bas->addWidget(BitBtnEdition);
  // The first text of each pair is both the object name and the value OuvrirCerfa compares, so a
  // button renamed here must be renamed there too.
  const std::vector<std::pair<const char*, const char*>> cerfas =
      Forme == TFormeResultatFiscal::rf2151    ? std::vector<std::pair<const char*, const char*>>{{"XPBitBtnCerfa2151", "Cerfa 2151/2151bis"}}
      : Forme == TFormeResultatFiscal::rf2139B ? std::vector<std::pair<const char*, const char*>>{{"XPBitBtnCerfa2139B", "Cerfa 2139B"}}
      : Forme == TFormeResultatFiscal::rf2036  ? std::vector<std::pair<const char*, const char*>>{{"XPBitBtnCerfa2036", "Cerfa2036"}}
                                               : std::vector<std::pair<const char*, const char*>>{{"XPBitBtn2035A", "Cerfa 2035 A"},
                                                                                                  {"XPBitBtnCerfa2035B", "Cerfa 2035 B"}};
  for (const auto& [nom, texte] : cerfas) {
    auto* b = new QPushButton(QString::fromUtf8(texte), this);
    b->setObjectName(nom);
    // The slot keeps its own copy of the name, since the loop's references are gone by the time of
    // the click.
    const std::string bouton = nom;
    connect(b, &QPushButton::clicked, this, [this, bouton] { OuvrirCerfa(bouton); });
    bas->addWidget(b);
  }
  // The notice: one button, a menu of four documents for 2035.
  BitBtnNotice = new QPushButton(QString::fromUtf8(Forme == TFormeResultatFiscal::rf2035 ? "&Notice..." : "&Notice"), this);
  BitBtnNotice->setObjectName("XPBitBtnNotice");
  if (Forme == TFormeResultatFiscal::rf2035) {
    auto* menu = new QMenu(BitBtnNotice);
    menu->setObjectName("PopupMenuNotice");
    for (const auto& [nom, texte, fichier] :
         {std::tuple{"MenuItem2035", "Notice2035", "Notice2035.PDF"}, {"MenuItem2035Vehicule", "Aide 2035 Vehicules", "Aide2035VEH.PDF"},
          {"MenuItem2035A", "Aide 2035 A", "Aide2035A.PDF"}, {"MenuItem2035B", "Aide 2035 B", "Aide2035B.PDF"}}) {
      QAction* a = menu->addAction(QString::fromUtf8(texte));
      a->setObjectName(nom);
      const std::string f = fichier;
      connect(a, &QAction::triggered, this, [this, f] { FApercu->OuvrirNotice(f); });
    }
    BitBtnNotice->setMenu(menu);
  } else {
    const std::string f = Forme == TFormeResultatFiscal::rf2151    ? "Notice2142.PDF"
                          : Forme == TFormeResultatFiscal::rf2139B ? "Notice2139.PDF"
                                                                   : "Notice2036.PDF";
    connect(BitBtnNotice, &QPushButton::clicked, this, [this, f] { FApercu->OuvrirNotice(f); });
  }
  bas->addWidget(BitBtnNotice);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
}

TFormISResultatFiscal::~TFormISResultatFiscal() = default;

// Gives nullptr for a Ref the current form does not have. Callers rely on this: Afficher asks for
// "Resultat" on each form and finds it on 2036 only.
TLabelMonnaie* TFormISResultatFiscal::LabelCalc(const std::string& Ref) const {
  const auto i = FLabels.find(Ref);
  return i == FLabels.end() ? nullptr : i->second;
}

// Nothing opens if the review parameters are not accepted. Otherwise the modal run shows the
// window, and its show event does the loading.
void TFormISResultatFiscal::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  ExecuterModal(*this);
}

// Loads the screen at the first show only. The flag is set before the work starts, so a further
// show event during the loading does not start it again.
void TFormISResultatFiscal::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  if (FInitialise) return;
  FInitialise = true;
  // Writes the shared form year that ImprimerCerfas later uses to name the detail files, so it
  // comes before the load and any printing.
  MillesimeCerfaIS() = std::to_string(MillesimeCerfaISCompile);
  // 2036: the research-credit forms are for a dossier under the normal regime.
  if (FFormulaire->Forme() == TFormeResultatFiscal::rf2036)
    for (const char* nom : {"N2029A1", "MenuItemCreditImpotRecherche2069AAnnexe"})
      if (QAction* a = PopupMenuEdition->findChild<QAction*>(nom)) a->setVisible(RegimeFiscalDossier() == "RN");
  // The periods are given to the generation engine before the first load of the amounts.
  FFormulaire->GenerationES().SetPeriodes(TResultatFiscal::PeriodesEnCours());
  ChargementRegroupement(true);
  EcrireAnneeExercicePrecedent2039();
}

// Recalculates the form, then redraws it. Both steps belong together: Afficher alone would show
// the states of the previous calculation. Calls made in this file pass true.
void TFormISResultatFiscal::ChargementRegroupement(bool PasEditionTIQR) {
  FFormulaire->ChargementRegroupement(PasEditionTIQR);
  Afficher();
}

// Copies the state of each line to its widgets without calculating anything. The exact wording of
// Entete also decides the colour of the 2036 result, red for "PERTE COMPTABLE DE L'EXERCICE" and
// blue for any other text, so changing that text in the calculation changes the colour here.
void TFormISResultatFiscal::Afficher() {
  LabelEntete->setText(QString::fromUtf8(FFormulaire->Entete));
  for (const auto& [ref, label] : FLabels) {
    const TEtatLigneResultat* e = FFormulaire->Etat(ref);
    // A Ref without a state keeps its present amount, colour and visibility.
    if (e == nullptr) continue;
    label->SetMontant(e->Montant);
    label->setVisible(e->Visible);
    if (FCodes.count(ref)) FCodes.at(ref)->setVisible(e->Visible);
    // Blue on white marks a calculated amount, JAUNE_VR an entered one, and the third colour the
    // state clrSaisiAbsent.
    switch (e->Couleur) {
      case TCouleurLigneResultat::clrCalcule: Peindre(*label, Qt::white, Qt::blue); break;
      case TCouleurLigneResultat::clrSaisi:
        Peindre(*label, CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")), Qt::black);
        break;
      case TCouleurLigneResultat::clrSaisiAbsent: Peindre(*label, CouleurQt(kCouleurSaisieAbsente), Qt::black); break;
    }
  }
  // The accounting result of 2036: blue for a profit, red for a loss.
  if (TLabelMonnaie* r = LabelCalc("Resultat"))
    Peindre(*r, Qt::white, FFormulaire->Entete == "PERTE COMPTABLE DE L'EXERCICE" ? Qt::red : Qt::blue);
}

// Edits the detail behind a line, stores its total as an extra-accounting value, then recalculates
// the form. For WO, DetailLigne supplies the detail report and the grouping that receives the
// total; when it returns false, the click has no effect.
void TFormISResultatFiscal::OuvrirDetail(const std::string& Ref) {
  std::string etat, regroupement;
  if (!FFormulaire->DetailLigne(Ref, etat, regroupement)) return;
  // Two absences end in the same warning: no window factory registered, or a factory that returns
  // no window.
  IFenetreEditeurDetail* fenetre = FenetreEditeurDetailIS() ? FenetreEditeurDetailIS()() : nullptr;
  if (fenetre == nullptr) {
    KelMessageDlg::Afficher("La modification détaillée n'est pas disponible !", mtWarning, mbOKSeul);
    return;
  }
  // EditeurDetail returns a reference to an editor living outside this window, so year, closing
  // date and index are set again each time, before Charger, and do not keep the values of an
  // earlier use.
  TEditeurDetail& editeur = EditeurDetail();
  editeur.FMillesime = NumeroMillesimeCerfaIS();
  editeur.FDateFin = FinExercice();
  editeur.FIndiceEtaCode = 0;
  editeur.Charger(CheminFichierDetail(etat, true, editeur.FMillesime, 0));
  // When the window returns false, the method stops before the total is read, so the stored value
  // and the screen stay as they were.
  if (!fenetre->AfficherFeuille(true)) return;
  const Currency t = editeur.Total(1);
  // Stored before the reload, so that the recalculation below can take the new total into account.
  EcrireValeurExtraComptable(regroupement, false, t);
  if (TLabelMonnaie* l = LabelCalc(Ref)) l->SetMontant(t);
  ChargementRegroupement(true);
}

// The edition data is filled from the form first; the edition window, a local object, is then
// launched as a preview.
void TFormISResultatFiscal::EditionResultatFiscal() {
  RemplirEditionResultatFiscalAttente(*FFormulaire);
  TFormEditionDetailResultatFiscal edition(FFormulaire->Forme(), this);
  edition.LancerEdition(diPrevu);
}

// Opens the page or pages behind one Cerfa button, then reloads the amounts. A button name that
// matches no branch leaves the list empty, and only the reload remains.
void TFormISResultatFiscal::OuvrirCerfa(const std::string& Bouton) {
  struct TPage {
    std::string Fichier, Absent, Titre;
  };
  std::vector<TPage> pages;
  const auto pagesCerfa = FFormulaire->PagesCerfa();
  // Takes a 2035 page by its position in PagesCerfa, 0 for A and 3 for B, so the order of that
  // list matters. A position past the end gives an empty name, hence the file ".VRE", which the
  // check below treats as absent.
  const auto page2035 = [&pagesCerfa](size_t I, const char* Lettre) {
    const std::string nom = I < pagesCerfa.size() ? pagesCerfa[I].first : std::string();
    return TPage{nom + ".VRE", std::string("Cerfa 2035") + Lettre + " non trouvé !", nom + " - Cerfa  RESULTAT FISCAL"};
  };
  if (Bouton == "XPBitBtnCerfa2151")
    pages = {{"2151-1.VRE", "Cerfa 2151 non trouvé !", "2151-1 - AGR-RN  Cerfa  RESULTAT FISCAL"},
             {"2151BIS-1.VRE", "Cerfa 2151bis non trouvé !", "2151BIS-1 - AGR-RN  Cerfa DEFICITS ET PROVISIONS"}};
  else if (Bouton == "XPBitBtnCerfa2139B")
    pages = {{"2139B-1.VRE", "Cerfa 2139B non trouvé !", "2139B-1 - Rectifications apportées au résultat Membre"}};
  else if (Bouton == "XPBitBtnCerfa2036")
    pages = {{"20361-1.VRE", "Cerfa 2036 non trouvé !", "20361-1 - Rectifications apportées au résultat Membre"}};
  else if (Bouton == "XPBitBtn2035A")
    pages = {page2035(0, "A")};
  else if (Bouton == "XPBitBtnCerfa2035B")
    pages = {page2035(3, "B")};
  if (FFormulaire->Forme() == TFormeResultatFiscal::rf2035) MarquerMethodeComptable2035();
  // Every file is checked before any page opens. If 2151BIS-1.VRE is missing, 2151-1.VRE is not
  // shown either, and the message names the missing page.
  for (const TPage& p : pages) {
    if (p.Fichier == ".VRE" || !KELFichier::Existe(KELFichier::TrouverSansCasse(CheminPageCerfaIS(p.Fichier)))) {
      KelMessageDlg::Afficher(p.Absent, mtWarning, mbOKSeul);
      return;
    }
  }
  // Each page goes through its own ExecuterActionFenetre call, in list order.
  for (const TPage& p : pages) ExecuterActionFenetre([this, &p] { FApercu->PrevisualiserEtat(p.Fichier, p.Titre); });
  // Reloaded once the previews have been launched, so the screen is recalculated from the stored
  // values.
  ChargementRegroupement(true);
}

// Builds the list of pages first and hands it to the preview in one call, unlike OuvrirCerfa,
// which opens its pages one by one.
void TFormISResultatFiscal::ImprimerCerfas() {
  // The main pages always, a detail page when the dossier has its detail file of the form year.
  std::vector<std::pair<std::string, std::string>> pages;
  for (const auto& [page, titre] : FFormulaire->PagesCerfa()) {
    // A detail page is recognised by "_DET" in its name. For a page X_DET and form year 2024, the
    // file looked for in the dossier's folder is X_DET_2024.det; if it is absent, the page is left
    // out without a message.
    const bool detail = page.find("_DET") != std::string::npos;
    if (detail && !KELFichier::Existe(KELFichier::TrouverSansCasse(
                      (std::filesystem::path(RepDossierCompta()) / (page + "_" + MillesimeCerfaIS() + ".det")).string())))
      continue;
    pages.emplace_back(page + ".VRE", titre);
  }
  FApercu->PrevisualiserListeEtats(pages);
}

// The four classes only fix the form, the object name and the title; their behaviour is that of
// the base class, which tests the form where the screens differ.
TFormISResultatFisc2151::TFormISResultatFisc2151(QWidget* Parent)
    : TFormISResultatFiscal(TFormeResultatFiscal::rf2151, "FormISResultatFisc2151", "Résultat fiscal 2151", Parent) {}
TFormISResultatFisc2139B::TFormISResultatFisc2139B(QWidget* Parent)
    : TFormISResultatFiscal(TFormeResultatFiscal::rf2139B, "FormISResultatFisc2139B", "Résultat fiscal 2139B", Parent) {}
TFormResultatFisc2036::TFormResultatFisc2036(QWidget* Parent)
    : TFormISResultatFiscal(TFormeResultatFiscal::rf2036, "FormResultatFisc2036", "Résultat fiscal 2036", Parent) {}
TFormISResultatFisc2035::TFormISResultatFisc2035(QWidget* Parent)
    : TFormISResultatFiscal(TFormeResultatFiscal::rf2035, "FormISResultatFisc2035", "Résultat fiscal 2035", Parent) {}

}  // namespace kel
