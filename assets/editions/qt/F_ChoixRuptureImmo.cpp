// The asset lists' dialog (see F_ChoixRuptureImmo.h).
#include "assets/editions/qt/F_ChoixRuptureImmo.h"
#include "assets/editions/qt/OutilsEditionsQt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/qt/F_ListeImmobilisationNPCI.h"
#include "assets/editions/qt/F_ListeVirementsPaP.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Conversions.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "reports/ui/U_Previsualisation.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

using namespace editionsqt;

namespace {

// Runs one dialog for three editions: acquisitions, assets, and transfers between accounts.
// TypeEdition says which one is active, and Preparer sets the labels, dates, title and sub-totals
// from it before the dialog is shown. A launch first names the document in
// RenseignerMasqueDocument, then ExecuterEdition turns the controls into Filtre and the list's
// options, refreshes and filters the list's table, and previews it, with the invoices if asked.
// The list forms are created on first use and kept, so tables and options last from one launch to
// the next.
TFormChoixRuptureImmo* gFormChoixRuptureImmo = nullptr;

// Gives the typed date, or Defaut when DateSaisie returns zero or less, so a blank field can stand
// for an open bound.
TDateTime DateOuDefaut(const QLineEdit* E, TDateTime Defaut) {
  const TDateTime d = DateSaisie(E);
  return d > 0 ? d : Defaut;
}

}  // namespace

TFormChoixRuptureImmo& FormChoixRuptureImmo() {
  CreerFiches().CreerFiche(gFormChoixRuptureImmo);
  return *gFormChoixRuptureImmo;
}

void AfficherListeImmosImmo(const std::string& ImNum) {
  DataModuleBDDImmo().ToutValider();
  TFormChoixRuptureImmo& f = FormChoixRuptureImmo();
  // The same number at both ends makes Preparer narrow the range to this one asset. The fields
  // keep it after the dialog closes, and an empty number leaves the range as InitialiserPlages
  // sets it.
  f.FImmoDeb = f.FImmoFin = ImNum;
  f.AfficherImmobilisations();
}

TFormChoixRuptureImmo::TFormChoixRuptureImmo(QWidget* Parent) : TFicheSelectionImmo(Parent) {
  setObjectName("FormChoixRuptureImmo");
  setWindowTitle(QString::fromUtf8("Edition de la liste des immobilisations"));
  // This hook and PrevisualiserFactures are called without a test and must stay callable if
  // replaced. AvecFactures may be empty, since Preparer checks it first.
  Previsualiser = [](TFicheBDDEdition& Liste) { Liste.PrevisualiserModal(); };
  PrevisualiserFactures = [](TPrevisualisation& Previsu) { Previsu.Previsualiser(); };
  AvecFactures = [] {
    // Commons the service cannot read leave the invoices out rather than the dialog.
    try {
      return CabinetAvecClientQuib("");
    } catch (const std::exception&) {
      return false;
    }
  };
  auto* g = new QGridLayout;
  ConstruirePlages(this, g, LibellesPlages, true, "SELECT IM_NUM, IM_LIB FROM IMMOBILISATIONS");
  QGroupBox* dates = GroupeDatesAcquisition(this, CheckBoxDate, MaskEditDateDebut, MaskEditDateFin, "Date de début", "Date de fin");
  // ChargerChoixRupture later asks this group for buttons 0 to 5 whatever the edition, so it has
  // to be built with six labels.
  RadioGroupChoixrupture = new TGroupeRadioImmo(this, "RadioGroupChoixrupture", "", ChoixRuptureImmo(TypeEdition), 0);
  // The position of a label is what Selection hands to CodeOrigineImmo, so the order here must
  // match that function's.
  RadioGroupOrigine = new TGroupeRadioImmo(this, "RadioGroupOrigine", "Origine",
                                           {"Toutes", "Acquisition", "Rachat de crédit-bail", "Crédit-bail",
                                            "Immobilisations en cours", "Location de biens",
                                            "Utilisation à titre gratuit", "Fusions et op. assimilées", "<Aucune>"},
                                           0, 2);
  // Index 0 means yes and is what Selection tests; the default 1 leaves the planned assets option
  // off.
  RadioGroupPrevisionnelles = new TGroupeRadioImmo(this, "RadioGroupPrevisionnelles", "Immo. prévisionnelles",
                                                   {"Oui", "Non"}, 1);
  RadioGroupMonnaie = new TGroupeRadioImmo(this, "RadioGroupMonnaie", "Monnaie d'édition",
                                           {"Monnaie Pivot", "Telles que saisies"}, 0);
  RadioGroupSousTotal = new TGroupeRadioImmo(this, "RadioGroupSousTotal", "Sous-totalisation interne",
                                             {"Aucune", "Section", "Regroupement", "N° de plan comptable immo."}, 0);
  CheckBoxNotes = Case(this, "CheckBoxNotes", "Imprimer les notes", false);
  CheckBoxImpFact = Case(this, "CheckBoxImpFact", "Imprimer les factures", false);
  // 40 characters typed at most; the computed headings are longer.
  EditTitreReport = Edit(this, "EditTitreReport", 0, false);
  QHBoxLayout* boutons = ConstruireBoutons(BitBtnApercu, BitBtnFermer, BoutonImprimer);

  auto* choix = new QHBoxLayout;
  choix->addWidget(RadioGroupChoixrupture), choix->addWidget(RadioGroupSousTotal), choix->addWidget(RadioGroupOrigine);
  auto* options = new QHBoxLayout;
  options->addWidget(RadioGroupPrevisionnelles), options->addWidget(RadioGroupMonnaie);
  options->addWidget(CheckBoxNotes), options->addWidget(CheckBoxImpFact);
  auto* titre = new QHBoxLayout;
  titre->addWidget(new QLabel("Titre", this)), titre->addWidget(EditTitreReport);
  auto* note = new QLabel(QString::fromUtf8("La valeur des amortissements pratiqués ainsi que celle des valeurs nettes "
                                            "comptables est indiquée au premier jour de l'exercice"),
                          this);
  note->setWordWrap(true);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(g), principal->addWidget(dates), principal->addLayout(choix), principal->addLayout(options);
  principal->addLayout(titre), principal->addWidget(note), principal->addLayout(boutons);

  connect(CheckBoxDate, &QCheckBox::clicked, this, [this] { ActiverDates(true); });
  // The textEdited signal comes from typing and not from setText, so neither the computed headings
  // nor the restored text below come back through this check.
  connect(EditTitreReport, &QLineEdit::textEdited, this, [this](const QString& T) {
    const QString avant = Q(Titre);
    // Refuses an edit that lengthens the title beyond 40 characters but lets a longer computed
    // heading be shortened. From a heading of 60, deleting down to 59 is accepted and typing up to
    // 61 is undone.
    if (T.size() > 40 && T.size() > avant.size()) {
      // Restoring the text would lose the cursor, so it is moved back by the length added: at 12
      // after pasting 3 characters, it returns to 9.
      const int p = EditTitreReport->cursorPosition() - static_cast<int>(T.size() - avant.size());
      EditTitreReport->setText(avant);
      EditTitreReport->setCursorPosition(std::max(0, p));
      return;
    }
    Titre = S(T);
  });
  // Choosing another break recomputes the title, so a heading typed by hand is replaced.
  RadioGroupChoixrupture->SurClic = [this] {
    AffichageTitre();
    ActiverSousTotaux();
  };
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] {
    RadioGroupChoixrupture->SetItemIndex(0), RadioGroupSousTotal->SetItemIndex(0);
    done(mrCancel);
  });
  // The naming step comes first because it sets the report title that the preview or the print
  // then carries.
  ConnecterBoutons(BitBtnApercu, BoutonImprimer, [this](TDestinationImpression Mode) {
    RenseignerMasqueDocument();
    return ExecuterEdition(Mode);
  }, [this] { return ListeCourante().QuickRep(); });
  // The table checked is that of the break selected at this moment. If the user changed the break
  // after a launch, it is the other list's table that must be open and hold rows.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) {
    TMemTable& t = TableCourante();
    Imprimer = DataModuleBDDImmo().NBImmo() > 0 && t.Active() && t.RecordCount() > 0;
  };
  ApresCreation();
}

TFormChoixRuptureImmo::~TFormChoixRuptureImmo() = default;

// Returns the list form of a break, created on the first request and kept in FListes, so each
// break has its own table and options. The families are in the order of the break buttons.
TFormListeImmobilisations& TFormChoixRuptureImmo::Liste(int Rupture) {
  static constexpr TFamilleListeImmos Familles[] = {TFamilleListeImmos::flCompte,       TFamilleListeImmos::flNumero,
                                                    TFamilleListeImmos::flStructure,    TFamilleListeImmos::flRegroupement,
                                                    TFamilleListeImmos::flSection,      TFamilleListeImmos::flDateEntree};
  // Keeps the index inside the six families: -1, when no button is selected, becomes 0.
  const size_t i = static_cast<size_t>(std::clamp(Rupture, 0, 5));
  if (!FListes[i]) FListes[i] = CreerFormListeImmos(Familles[i]);
  return *FListes[i];
}

TFormListeVirementsPaP& TFormChoixRuptureImmo::ListeVirements() {
  if (!FListeVirements) FListeVirements = std::make_unique<TFormListeVirementsPaP>();
  return *FListeVirements;
}

// Must pick the same form as TableCourante, because the print button checks the one and prints the
// other.
TFicheBDDEdition& TFormChoixRuptureImmo::ListeCourante() {
  if (TypeEdition == TTypeEdition::TeVirementsPaP) return ListeVirements();
  return Liste(RadioGroupChoixrupture->ItemIndex());
}

TMemTable& TFormChoixRuptureImmo::TableCourante() {
  if (TypeEdition == TTypeEdition::TeVirementsPaP) return ListeVirements().Liste().Table();
  return Liste(RadioGroupChoixrupture->ItemIndex()).Liste().Table();
}

void TFormChoixRuptureImmo::AfficherAcquisitions() {
  Preparer(TTypeEdition::teAcquisitions);
  exec();
}
void TFormChoixRuptureImmo::AfficherImmobilisations() {
  Preparer(TTypeEdition::teImmobilisations);
  exec();
}
void TFormChoixRuptureImmo::AfficherVirementsPaP() {
  Preparer(TTypeEdition::TeVirementsPaP);
  exec();
}

void TFormChoixRuptureImmo::Preparer(TTypeEdition Type) {
  // Set before anything else: the break labels, the title and the sub-totals below are worked out
  // from TypeEdition.
  TypeEdition = Type;
  const bool virements = Type == TTypeEdition::TeVirementsPaP;
  setWindowTitle(QString::fromUtf8(Type == TTypeEdition::teAcquisitions ? "Edition de la liste des acquisitions"
                                   : virements ? "Edition de l'état des virements de postes à postes"
                                               : "Edition de la liste des immobilisations"));
  ChargerChoixRupture();
  // Transfers do not offer invoices, and the test stops there without calling the service.
  const bool factures = !virements && AvecFactures && AvecFactures();
  CheckBoxImpFact->setVisible(factures);
  // A hidden box must not stay checked, as a silent run in ExecuterEdition looks at its check
  // state without asking whether it shows.
  if (!factures) CheckBoxImpFact->setChecked(false);
  InitialiserPlages();
  CheckBoxDate->setChecked(true);
  RadioGroupSousTotal->setVisible(!virements);
  if (Type == TTypeEdition::teAcquisitions) {
    // Unchecked before ActiverDates, which then enables the fields instead of clearing them; the
    // exercise dates are written afterwards. The other editions keep the box checked and end with
    // blank, disabled fields.
    CheckBoxDate->setChecked(false);
    ActiverDates(false);
    MaskEditDateDebut->setText(Q(KELFormater::Date(DebutExercice())));
    MaskEditDateFin->setText(Q(KELFormater::Date(FinExercice())));
  } else {
    ActiverDates(false);
  }
  // Comes after InitialiserPlages so that the preset range has the last word; both ends are
  // needed.
  if (!FImmoDeb.empty() && !FImmoFin.empty()) PoserBornesImmo(FImmoDeb, FImmoFin);
  // The title depends on the break, which ChargerChoixRupture has just put back to the first.
  AffichageTitre();
  ActiverSousTotaux();
  BitBtnApercu->setFocus();
}

void TFormChoixRuptureImmo::ChargerChoixRupture() {
  const std::vector<std::string> items = ChoixRuptureImmo(TypeEdition);
  // Buttons beyond the edition's own breaks are hidden, not removed, so they can come back when
  // another edition uses the dialog.
  for (int i = 0; i < 6; ++i) {
    QRadioButton* b = RadioGroupChoixrupture->Bouton(i);
    const bool present = i < static_cast<int>(items.size());
    b->setVisible(present);
    if (present) b->setText(QString::fromUtf8(items[static_cast<size_t>(i)].c_str()));
  }
  RadioGroupChoixrupture->SetItemIndex(0), RadioGroupSousTotal->SetItemIndex(0);
}

void TFormChoixRuptureImmo::AffichageTitre() {
  // Titre is assigned here as well as the field, because setText does not fire textEdited and the
  // lists read Titre.
  Titre = TitreListeImmos(TypeEdition, std::max(0, RadioGroupChoixrupture->ItemIndex()));
  EditTitreReport->setText(Q(Titre));
}

// SousTotauxRuptureImmo receives the current break and sub-total and returns which buttons to
// enable and which choice to select, so the user's sub-total may change here. Transfers have no
// sub-totals: Preparer hides the group.
void TFormChoixRuptureImmo::ActiverSousTotaux() {
  if (TypeEdition == TTypeEdition::TeVirementsPaP) return;
  const TSousTotauxRupture r = SousTotauxRuptureImmo(std::max(0, RadioGroupChoixrupture->ItemIndex()),
                                                     std::max(0, RadioGroupSousTotal->ItemIndex()));
  for (int i = 0; i < 4; ++i) RadioGroupSousTotal->Bouton(i)->setEnabled(r.Actifs[static_cast<size_t>(i)]);
  RadioGroupSousTotal->setEnabled(r.GroupeActif);
  RadioGroupSousTotal->SetItemIndex(r.Choix);
}

void TFormChoixRuptureImmo::ActiverDates(bool Focus) {
  const bool toutes = CheckBoxDate->isChecked();
  if (toutes) MaskEditDateDebut->clear(), MaskEditDateFin->clear();
  MaskEditDateDebut->setEnabled(!toutes), MaskEditDateFin->setEnabled(!toutes);
  // The focus moves only when the user unticked the box in a visible dialog; Preparer passes false
  // because it runs before the dialog is shown.
  if (!toutes && Focus && isVisible()) MaskEditDateDebut->setFocus();
}

// Turns the controls into the filter. With the box checked the bounds are the widest ones;
// otherwise a blank date falls back on the matching bound.
TSelectionListeImmos TFormChoixRuptureImmo::Selection() const {
  TSelectionListeImmos s;
  LirePlages(s);
  const TDateTime debut = EncodeDate(1900, 1, 1);
  // Without the dialog on screen the upper bound is the revision date instead of the far future. A
  // silent run with a blank end date therefore stops at the revision date.
  const TDateTime fin = isVisible() ? EncodeDate(3000, 12, 31) : DateRevision();
  if (CheckBoxDate->isChecked()) {
    s.DateDeb = debut, s.DateFin = fin;
  } else {
    s.DateDeb = DateOuDefaut(MaskEditDateDebut, debut), s.DateFin = DateOuDefaut(MaskEditDateFin, fin);
  }
  s.Previsionnelles = RadioGroupPrevisionnelles->ItemIndex() == 0;
  s.Origine = CodeOrigineImmo(std::max(0, RadioGroupOrigine->ItemIndex()));
  return s;
}

void TFormChoixRuptureImmo::ReinitialiserOptions() {
  RadioGroupPrevisionnelles->SetItemIndex(1);
  RadioGroupMonnaie->SetItemIndex(0);
  RadioGroupOrigine->SetItemIndex(0);
  InitialiserPlages();
  // In a hidden dialog this unticks the box, so Selection reads the date fields. After Preparer
  // for acquisitions they hold the exercise dates; for the asset list they are blank and give 1
  // January 1900 to the revision date. As setChecked does not fire clicked, the fields are not
  // cleared.
  CheckBoxDate->setChecked(isVisible());
}

bool TFormChoixRuptureImmo::ExecuterEdition(TDestinationImpression Mode) {
  const bool messages = Mode != diNeant;
  // A silent run starts from the default options, unless the invoices box is checked, in which
  // case the choices made in the dialog are kept.
  if (!messages && !CheckBoxImpFact->isChecked()) ReinitialiserOptions();
  if (DataModuleBDDImmo().NBImmo() == 0)
    return Refuser(messages, "Aucune immobilisation n'est enregistrée !\r\nImpossible d'éditer");
  const int rupture = std::max(0, RadioGroupChoixrupture->ItemIndex());
  // Transfers have four loadings, so the break is limited to 0 to 3; a higher index would become
  // 3.
  if (TypeEdition == TTypeEdition::TeVirementsPaP) return ExecuterVirements(Mode, std::clamp(rupture, 0, 3));
  TFormListeImmobilisations& liste = Liste(rupture);
  TOptionsListeImmos& o = liste.Options;
  o.Acquisitions = TypeEdition == TTypeEdition::teAcquisitions;
  o.TellesQueSaisies = RadioGroupMonnaie->ItemIndex() == 1;
  // The break's own code is never an inner sub-total (the list prints none for it).
  o.SousTotal = std::clamp(RadioGroupSousTotal->ItemIndex(), 0, 3);
  o.Notes = CheckBoxNotes->isChecked();
  o.Titre = Titre;
  int32_t lignes = 0;
  Patienter("Traitement en cours...", [&](TAttente* A) {
    A->SetTexte("Vérification des valeurs en cours... ");
    // Kept in the member and not in a local, because AjouterFacturesImmos uses the same filter
    // later.
    Filtre = Selection();
    // The refresh precedes the filter and the count follows both, so lignes is the number of rows
    // selected.
    liste.RafraichirKbm();
    liste.Liste().Filtrer(Filtre);
    lignes = liste.Liste().Table().RecordCount();
  });
  // The list's title and period read the date fields as they show, blank ones included.
  o.DateDebut = S(MaskEditDateDebut->displayText()), o.DateFin = S(MaskEditDateFin->displayText());
  // Needs the options complete, dates included, and is done before the empty check, so a launch
  // that finds nothing has still changed the list's options.
  liste.AppliquerOptions();
  if (lignes == 0) {
    if (messages)
      KelMessageDlg::Afficher("Il n'existe aucun enregistrement correspondant à ces critères,\r\nveuillez modifier "
                              "votre sélection !",
                              mtWarning, mbOKSeul);
    return false;
  }
  if (Mode == diPrevu) {
    // The invoices accompany the preview alone; for the print button the method ends with the
    // table loaded.
    if (CheckBoxImpFact->isVisible() && CheckBoxImpFact->isChecked())
      AjouterFacturesImmos(liste, rupture);
    else
      Previsualiser(liste);
  }
  return true;
}

namespace {

// Classe does more than name the edition: AjouterFacturesImmos looks for IMSTRUCT in it to
// recognise the structure break, so a renamed class must keep that mark.
struct TClasseFactures {
  const char *Classe, *Libelle;
};

// By break, the acquisitions' then the assets' registered class and its label in the preview.
const TClasseFactures ClassesFactures[6][2] = {
    {{"TIQRListeAcquisitionsNPCI", "Liste des acquisitions (par numéro de plan comptable)"},
     {"TIQRListeImmosNPCI", "Liste des immobilisations (par numéro de plan comptable)"}},
    {{"TIQRListeAcquisitionsIMNUM", "Liste des acquisitions (par numéro d'immobilisation)"},
     {"TIQRListeImmosIMNUM", "Liste des immobilisations (par numéro d'immobilisation)"}},
    {{"TIQRListeAcquisitionsIMSTRUCT", "Liste des acquisitions (par structure)"},
     {"TIQRListeImmosIMSTRUCT", "Liste des immobilisations (par structure)"}},
    {{"TIQRListeAcquisitionsREG", "Liste des acquisitions (par code de regroupement)"},
     {"TIQRListeImmosREG", "Liste des immobilisations (par code de regroupement)"}},
    {{"TIQRListeAcquisitionsSEC", "Liste des acquisitions (par code section)"},
     {"TIQRListeImmosSEC", "Liste des immobilisations (par code section)"}},
    {{"TIQRListeAcquisitionsDateEntree", "Liste des acquisitions (par date d'entrée)"},
     {"TIQRListeImmosDateEntree", "Liste des immobilisations (par date d'entrée)"}},
};

}  // namespace

// Builds a preview holding the list first, then the invoices found for its assets. Trouble with
// the document link costs the invoices but not the preview, which is opened at the end in each
// case.
void TFormChoixRuptureImmo::AjouterFacturesImmos(TFormListeImmobilisations& Liste, int Rupture) {
  const TClasseFactures& c =
      ClassesFactures[std::clamp(Rupture, 0, 5)][TypeEdition == TTypeEdition::teAcquisitions ? 0 : 1];
  TPrevisualisation previsu;
  previsu.ViderListeEtats();
  previsu.SetZoom(-1);
  previsu.AjouterEtat(c.Libelle, std::string("*") + c.Classe + ";DB_D_IMMO;IMMOBILISATIONS");
  std::vector<int32_t> ids;
  if (std::string_view(c.Classe).find("IMSTRUCT") != std::string_view::npos) {
    // The heads are listed by their components, so the components are chosen apart and bring their heads.
    ids = FacturesStructureImmos(Filtre, !CheckBoxDate->isChecked());
  } else {
    TMemTable& t = Liste.Liste().Table();
    for (t.First(); !t.Eof(); t.Next())
      if (const int32_t id = t.FieldByName("IM_DAA_ID").AsInteger(); id > 0) ids.push_back(id);
    // The loop leaves the table at its end; it is put back on the first row for whatever reads it
    // next.
    t.First();
  }
  if (!ids.empty()) {
    std::string code = Trim(DataModuleBDDCommun().EnregDossier().ADR_CODE);
    // The dossier's own ADR_CODE is preferred, and the current dossier's code serves when it is
    // blank.
    if (code.empty()) code = CodeDossierEnCours();
    std::unique_ptr<TRecupKELGed> lien;
    try {
      lien = CreerDialogueQuibClient<TRecupKELGed>(true);
    } catch (const std::exception& e) {
      // After the message lien is still null, so the block below is skipped and the list goes on
      // to its preview.
      KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
    }
    // A store that refuses the link or the dossier leaves the list previewed alone.
    if (lien && lien->Connecter() && lien->DefinirCodeDossier(code)) {
      std::vector<std::string>& noms = previsu.Moniteur().NomEtats;
      for (const int32_t id : ids) {
        const std::string fichier = lien->TrouverDocument(id);
        // An asset may carry an identifier for which no document is found; it is passed over
        // without a message.
        if (fichier.empty()) continue;
        const std::string nom = std::filesystem::path(fichier).filename().string();
        // Names are compared without their folder, and a file whose name already figures among the
        // entries is not added again.
        if (std::find(noms.begin(), noms.end(), nom) == noms.end()) previsu.AjouterEtat(nom, fichier);
      }
    }
  }
  PrevisualiserFactures(previsu);
}

// Same course as ExecuterEdition for the transfers, with no inner sub-total and no invoices.
// Returns false when the filter leaves no row, with a message unless the run is silent.
bool TFormChoixRuptureImmo::ExecuterVirements(TDestinationImpression Mode, int Rupture) {
  const bool messages = Mode != diNeant;
  TFormListeVirementsPaP& liste = ListeVirements();
  // One form serves the four breaks, where the asset lists have a form each, so the loading for
  // the chosen break must be redone at each launch before the table is refreshed.
  switch (Rupture) {
    case 1: liste.ChargementNumImmo(); break;
    case 2: liste.ChargementCodeReg(); break;
    case 3: liste.ChargementCodeSec(); break;
    default: liste.ChargementPlanComptable(); break;
  }
  TOptionsVirementsPaP& o = liste.Options;
  o.TellesQueSaisies = RadioGroupMonnaie->ItemIndex() == 1;
  o.Notes = CheckBoxNotes->isChecked();
  o.ToutesDates = CheckBoxDate->isChecked();
  o.DateDebut = S(MaskEditDateDebut->displayText()), o.DateFin = S(MaskEditDateFin->displayText());
  o.Titre = Titre;
  int32_t lignes = 0;
  Patienter("Traitement en cours...", [&](TAttente* A) {
    A->SetTexte("Vérification des valeurs en cours... ");
    Filtre = Selection();
    liste.RafraichirKbm();
    liste.Liste().Filtrer(Filtre);
    lignes = liste.Liste().Table().RecordCount();
  });
  if (lignes == 0) {
    if (messages)
      KelMessageDlg::Afficher("Il n'existe aucun enregistrement correspondant à ces critères,\r\nveuillez modifier "
                              "votre sélection !",
                              mtWarning, mbOKSeul);
    return false;
  }
  if (Mode == diPrevu) Previsualiser(liste);
  return true;
}

void TFormChoixRuptureImmo::RenseignerMasqueDocument() {
  const int rupture = std::max(0, RadioGroupChoixrupture->ItemIndex());
  const std::string base = TexteDocumentListeImmos(TypeEdition, rupture);
  // Set before the return below, so the transfers get their print title too, though not the mask
  // and report title that follow.
  TitreImpression = TitreImpressionListeImmos(base);
  if (TypeEdition == TTypeEdition::TeVirementsPaP) return;
  TFormListeImmobilisations& liste = Liste(rupture);
  // The typed or computed title is put in the mask before NomDocumentEdition reads it on the next
  // statement.
  liste.MasqueDocument().AjouterCodeValeur("LIBELLE", Titre);
  TQuickRep& r = liste.Rapport();
  // The name is built afresh at each launch from the mask, the dates and a text ending with the
  // exercise period, not from the previous report title.
  r.ReportTitle = NomDocumentEdition(
      liste.MasqueDocument(), KELFormater::Date(FinExercice()), MaskEditDateDebut, MaskEditDateFin, "ILIM",
      TitreImpression + "(du " + KELFormater::Date(DebutExercice()) + " au " + KELFormater::Date(FinExercice()) + ")");
}

}  // namespace kel
