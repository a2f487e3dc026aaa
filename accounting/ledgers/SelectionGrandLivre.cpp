// The general ledger selection's rules (see SelectionGrandLivre.h).
#include "accounting/ledgers/SelectionGrandLivre.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DossiersSQL.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELListes.h"
#include "foundation/KELParametre.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ApplicationExcel.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_ImpressionVRE.h"

namespace kel {

// CopierSelectionGL compares the chosen text with these entries by index; reordering them without
// changing it would give a text another option's setting.
const char* const ItemsLettrageGL[4] = {"Non sauf > à la période", "Oui", "Non", "Non sauf lettrage partiel"};

namespace {

struct TItemDernCol {
  const char* Texte;
  TChoixDernCol Valeur;
};
// The text is the link between the two functions below: one lists it, the other turns it back into
// the value. Two entries with the same text would both give the first one's value.
const TItemDernCol ItemsDernCol[] = {
    {"Aucune", dsRien},          {"Solde mensuel", dsSoldeMens},       {"Montant saisi", dsMtSaisi},
    {"Code TVA", dsCodeTva},     {"Document G.E.D.", dsDocGed},        {"Quantité et unité", dsQuantite},
    {"Quantité 2 et unité", dsQuantite2}, {"Type de règlement", dsTypeRegl}, {"Première échéance", dsPremEch},
    {"Date de validation", dsDateValid},  {"Date de rapprochement", dsDateRapp}, {"Numéro de facture", dsNumFacture},
    {"Date de saisie", dsDateSaisie},     {"Saisie libre", dsSaisieLibre},      {"Date de lettrage", dsDateLettrage}};

void Avertir(const std::string& Message, TMsgDlgType Type = mtWarning) { KelMessageDlg::Afficher(Message, Type, mbOKSeul); }

}  // namespace

// With all three options off, four of the fifteen entries are left out and eleven remain. An
// item's position therefore depends on the dossier, which is why the choice is kept as text and
// not as an index.
std::vector<std::string> ItemsDernColGL(bool MultiDevise, bool GED, bool Quantites) {
  std::vector<std::string> items;
  for (const TItemDernCol& i : ItemsDernCol) {
    if (i.Valeur == dsMtSaisi && !MultiDevise) continue;
    if (i.Valeur == dsDocGed && !GED) continue;
    if ((i.Valeur == dsQuantite || i.Valeur == dsQuantite2) && !Quantites) continue;
    items.push_back(i.Texte);
  }
  return items;
}

// The comparison is exact apart from outer spaces, case included. It searches the whole table, so
// an item that ItemsDernColGL left out for this dossier is still recognised.
TChoixDernCol DernColGL(const std::string& Texte) {
  const std::string t = Trim(Texte);
  for (const TItemDernCol& i : ItemsDernCol)
    if (t == i.Texte) return i.Valeur;
  return dsRien;
}

// From item 3 on, the number less 2 is how many exercises to go back: item 3 gives N-1, item 4
// gives N-2.
void DatesExerciceGL(int32_t Item, TDateTime& Deb, TDateTime& Fin) {
  if (Item == 1) {
    Deb = DebutExerciceNPlus(1), Fin = FinExerciceNPlus(1);
  } else if (Item >= 3) {
    Deb = DebutExerciceNMoins(Item - 2), Fin = FinExerciceNMoins(Item - 2);
  } else if (Item == 0) {
    // A revision date beyond the end of the exercise belongs to N+1, so the period then starts
    // with N+1; otherwise it would span both exercises.
    Deb = RevisionApresFinExercice() ? DebutExerciceNPlus(1) : DebutExercice();
    Fin = DateRevision();
  } else {
    // Item 2 comes here, and so does a negative index such as the -1 of a list with nothing
    // chosen.
    Deb = DebutExercice(), Fin = FinExercice();
  }
}

// The date checks stop at the first failure, since the later ones mean nothing without usable
// dates. The checks that follow go through refuser, so the user is told of each of them in one
// pass. The right is examined last, on a selection that is otherwise valid.
bool VerifierSelectionGL(TChoixSelectionGL& Choix, bool DroitCPCC,
                         const std::function<bool(const std::string&)>& RegroupementExiste) {
  TDateTime deb = 0, fin = 0;
  if (!TryStrToDate(Choix.DateDeb, deb) || !TryStrToDate(Choix.DateFin, fin)) {
    Avertir("Date incorrecte !");
    return false;
  }
  const TDateTime debutN = DebutExercice();
  // Only a period touching the time before exercise N has to stay within one exercise. From N to
  // N+1 is accepted; from N-1 to N is refused, because its start is before N and the two indices
  // differ.
  if ((deb < debutN || fin < debutN) && IndiceExerciceDate(deb) != IndiceExerciceDate(fin)) {
    Avertir("L'édition ne peut pas être effectuée à cheval sur deux exercices antérieurs !");
    return false;
  }
  if (deb > fin) {
    Avertir("La date de début est supérieure à la date de fin !");
    return false;
  }
  bool ok = true;
  // Reports and remembers the failure without leaving the function, which lets the next checks
  // run.
  auto refuser = [&](const std::string& Message, TMsgDlgType Type = mtWarning) {
    Avertir(Message, Type);
    ok = false;
  };
  // Codes are compared as text, character by character: "10" comes before "9". The cycles are
  // checked whatever the sort is.
  if (Choix.CycleDeb > Choix.CycleFin) refuser("Le cycle de début d'édition est plus grand que celui de fin !");
  // The bounds of an unticked category or of one in list mode are not used, so whatever they hold
  // cannot block the run.
  auto bornes = [](const TCategorieSelectionGL& C) { return C.Cochee && !C.Liste && C.Deb > C.Fin; };
  if (bornes(Choix.Clients)) refuser("Le compte client de début d'édition est plus grand que celui de fin !");
  if (bornes(Choix.Fournisseurs)) refuser("Le compte fournisseur de début d'édition est plus grand que celui de fin !");
  if (bornes(Choix.Generaux)) refuser("Le compte général de début d'édition est plus grand que celui de fin !");
  if (!Choix.Clients.Cochee && !Choix.Fournisseurs.Cochee && !Choix.Generaux.Cochee)
    refuser("Aucun compte n'a été sélectionné !", mtConfirmation);
  // The callback is tested before it is called, as calling an empty std::function throws; without
  // one, a requested grouping counts as unknown.
  if (Choix.AvecRegroupement && !(RegroupementExiste && RegroupementExiste(Choix.Regroupement)))
    refuser("Le regroupement saisi n'existe pas !");
  if (!ok) return false;
  // The run is refused even though Choix has just been corrected: the caller has to show the
  // changed choices and start again. If general accounts were the only category ticked, the next
  // attempt stops at the check for no account selected.
  if (!DroitCPCC && (Choix.Generaux.Cochee || Choix.Tri == 1)) {
    Avertir("Vous ne disposez pas de la fonction pour éditer avec ces paramètres, veuillez contacter votre administrateur !");
    Choix.Tri = 0;
    Choix.Generaux.Cochee = false;
    return false;
  }
  return true;
}

// Nothing is checked here; the choices are expected to have gone through VerifierSelectionGL. Some
// fields are written only under a condition, so an edition used twice keeps their earlier values.
void CopierSelectionGL(const TChoixSelectionGL& Choix, TEditionGrandLivre& Edition, bool DossierSurServeur) {
  // The value is 0 for N, 10 for N+1 and the number of exercises back otherwise: item 3 gives 1,
  // item 4 gives 2. Item 0 follows the revision date, with the same test as DatesExerciceGL.
  if (Choix.Exercice == 2)
    Edition.NoteExercice = 0;
  else if (Choix.Exercice == 1)
    Edition.NoteExercice = 10;
  else if (Choix.Exercice == 0)
    Edition.NoteExercice = RevisionApresFinExercice() ? 10 : 0;
  else
    Edition.NoteExercice = Choix.Exercice - 2;
  // The cycle bounds and the VAT choice exclude each other: the sort by cycles takes the bounds
  // and forces all VAT types, the other sorts take the VAT choice and open the cycles from "1" to
  // "Z".
  if (Choix.Tri == 1) {
    Edition.CycleDeb = Choix.CycleDeb, Edition.CycleFin = Choix.CycleFin;
    Edition.TypeTVA = dsTous;
  } else {
    // The cast relies on the enum having the order of the list. The clamp keeps it in range: -1,
    // nothing chosen, becomes 0.
    Edition.TypeTVA = static_cast<TChoixTypeTva>(std::clamp(Choix.TVA, 0, 2));
    Edition.CycleDeb = "1", Edition.CycleFin = "Z";
  }
  TFourchettes defaut;
  FourchettesParDefaut(defaut);
  // Type and both bounds are reset first, so an unticked category ends as a range with empty
  // bounds. SqlIn is written in list mode only; in the other cases the edition keeps the text it
  // had.
  auto categorie = [&](const TCategorieSelectionGL& C, size_t Rang, TChoixSelectCpt& Type, std::string& Deb, std::string& Fin,
                       std::string& SqlIn) {
    Type = dsBorneCpt;
    Deb.clear(), Fin.clear();
    if (!C.Cochee) return;
    if (C.Liste) {
      Type = dsListeCpt;
      SqlIn = C.SqlIn;
      return;
    }
    Deb = C.Deb, Fin = C.Fin;
    // Only an end equal to the default one is replaced; an end typed by the user is kept. For
    // customers the result is "C___________", twelve characters. General accounts, rank 2, are
    // left as entered.
    if (Rang < 2 && DossierSurServeur && C.Fin == defaut[Rang].Fin) Fin = std::string(1, Rang == 0 ? 'C' : 'F') + std::string(11, '_');
  };
  // The rank picks both the default range and the letter, so 0 must stay with the customers and 1
  // with the suppliers.
  categorie(Choix.Clients, 0, Edition.TypeSelCptCl, Edition.CptClientDeb, Edition.CptClientFin, Edition.SqlInClients);
  categorie(Choix.Fournisseurs, 1, Edition.TypeSelCptFou, Edition.CptFournisseurDeb, Edition.CptFournisseurFin, Edition.SqlInFour);
  categorie(Choix.Generaux, 2, Edition.TypeSelCptGen, Edition.CptGenerauxDeb, Edition.CptGenerauxFin, Edition.SqlInGen);
  // This must follow the call above, which empties the bound in list mode. A memo "512;606" gives
  // "512"; without a ";" the whole text is taken.
  if (Choix.Generaux.Cochee && Choix.Generaux.Liste) {
    const std::string& m = Choix.Generaux.Memo;
    Edition.CptGenerauxDeb = Trim(m.substr(0, m.find(';')));
  }
  Edition.Regroupement = Choix.AvecRegroupement ? Choix.Regroupement : std::string();
  Edition.DateDeb = Choix.DateDeb, Edition.DateFin = Choix.DateFin;
  Edition.ChoixTrie = Choix.Tri == 1 ? dsCycle : Choix.Tri == 2 ? dsLibelle : dsCompte;
  Edition.ChoixModeEdition = Choix.ModePage ? dsPage : dsListe;
  Edition.ChoixTypeEdition = Choix.Centralise ? dsCentralise : dsDetaille;
  Edition.ChoixNote = Choix.Notes ? dsNote : dsSansNote;
  Edition.ChoixNoteEcrBdx = Choix.NotesPieceBdx ? dsNote : dsSansNote;
  Edition.ChoixSolde = Choix.Solde ? dsCptSolde : dsCptNonSolde;
  Edition.ChoixRevise = Choix.Revisions ? dsCptRevise : dsCptNonRevise;
  Edition.ChoixSupervise = Choix.Supervisions ? dsCptSupervise : dsCptNonSupervise;
  Edition.ChoixTotalMensuel = Choix.SousTotalMensuel ? dsTotalMensuel : dsNonTotalMensuel;
  Edition.ChoixDernCol = DernColGL(Choix.DernCol);
  // With -1, no item chosen, neither line applies and the edition keeps its setting; a lettering
  // text outside the list has the same effect below.
  if (Choix.ColTiers == 0) Edition.ChoixCycleEtCollectif = dsAvecCollectif;
  if (Choix.ColTiers == 1) Edition.ChoixCycleEtCollectif = dsSansCollectif;
  if (Choix.Lettrage == ItemsLettrageGL[0]) Edition.ChoixLettrage = dsNonLetSaufACheval;
  if (Choix.Lettrage == ItemsLettrageGL[1]) Edition.ChoixLettrage = dsNNplus1;
  if (Choix.Lettrage == ItemsLettrageGL[2]) Edition.ChoixLettrage = dsNon;
  if (Choix.Lettrage == ItemsLettrageGL[3]) Edition.ChoixLettrage = dsSaufPartiel;
  Edition.ChoixRecap = Choix.Recap ? dsAvecRecap : dsSansRecap;
  Edition.Langue = Choix.Langue;
  Edition.ChoixJnxSituInv = Choix.ExclureODS ? dsSansJnxSituInv : dsAvecJnxSituInv;
  // A hidden collaborator choice or level 0 turns the filter off; the three fields below are then
  // not touched.
  Edition.GestionCollabQuibGL = Choix.CollabVisible && Choix.NiveauCollab > 0;
  if (Edition.GestionCollabQuibGL) {
    Edition.TypeCollabGL = Choix.NiveauCollab;
    Edition.LibelleCollabGL = Choix.NomCollab;
    // The code is what precedes the first "-": "12 - X" gives "12". Without a dash the whole text
    // is the code.
    Edition.CodeCollabGL = Trim(Choix.NomCollab.substr(0, Choix.NomCollab.find('-')));
  }
  Edition.SelectionClient = Choix.Clients.Cochee;
  Edition.SelectionFourn = Choix.Fournisseurs.Cochee;
  Edition.SelectionGen = Choix.Generaux.Cochee;
  Edition.ImprimerNomsDocAnnuel = Choix.DocAnnuel;
  Edition.ImprimerNomsDocPerma = Choix.DocPerma;
  Edition.ChoixStatut = Choix.StatNote;
  Edition.ChoixCategorie = Choix.CatNote;
  Edition.DocGedLie = Choix.DocGedLies;
}

// The tests go from refusal to question: a set that is over the limit must not first ask the user
// to confirm.
bool VerifierComptesDocumentsGL(const TDocumentsComptesGL& Comptes) {
  if (Comptes.empty()) return true;
  const std::string& premier = Comptes.begin()->first;
  const std::string& dernier = Comptes.rbegin()->first;
  // Looking at the two ends is enough because the accounts are in ascending order: if both start
  // with the same character, so do those between. "411" and "512" are refused.
  if (!premier.empty() && !dernier.empty() && premier[0] != dernier[0]) {
    KelMessageDlg::Afficher("Vous ne pouvez sélectionner qu'une seule classe de compte avec l'option \"Document GED liés aux "
                            "écritures\".",
                            mtError, mbOKSeul);
    return false;
  }
  if (Comptes.size() >= 31) {
    Avertir("Impossible de sélectionner plus de 30 comptes avec l'option \"Document GED liés aux écritures\".");
    return false;
  }
  // From 6 to 30 accounts the user decides, and only an explicit yes lets the run go; up to 5 it
  // goes without a question.
  if (Comptes.size() >= 6)
    return KelMessageDlg::Afficher("Plusieurs comptes ont été sélectionnés avec l'option \"Document GED liés aux écritures\", le "
                                   "traitement peut être long, voulez-vous continuer ?",
                                   mtConfirmation, mbYesNo) == mrYes;
  return true;
}

std::string ErreurFichierDocumentGL(const std::string& Fichier) {
  // The folders are removed first, with either separator, so that a dot in a folder name is not
  // taken for the extension: "v1.2/facture" gives "facture", which has none.
  const std::string nom = Fichier.substr(Fichier.find_last_of("/\\") == std::string::npos ? 0 : Fichier.find_last_of("/\\") + 1);
  const size_t point = nom.rfind('.');
  // A name ending with a dot, such as "note.", counts as having no extension.
  if (point == std::string::npos || point + 1 == nom.size())
    return Format("Edition du document \"%s\" impossible, les documents sans extension ne peuvent être inclus à l'édition des "
                  "grands-livres",
                  nom);
  std::string ext = nom.substr(point);
  // The upper-case copy serves the comparison; ext keeps the user's spelling for the message.
  std::string haut = ext;
  // The characters go through unsigned char because toupper is undefined for negative values,
  // which accented letters can have.
  std::transform(haut.begin(), haut.end(), haut.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const char* e : {".PDF", ".DOC", ".DOCX", ".XLS", ".XLSX"})
    if (haut == e) return std::string();
  return Format("Edition du fichier \"%s\" impossible, les documents au format \"%s\" ne peuvent être inclus à l'édition des "
                "grands-livres",
                nom, ext);
}

// The arguments go by position, so an unused value is passed empty and never left out. The
// password is the fourth argument; the text goes straight from the collaborator to the temporary
// base.
TMacroOuvrirGL MacroOuvrirGL(const std::string& Cabinet, const std::string& Dossier, const std::string& Collaborateur,
                             const std::string& MotDePasse, const std::string& BaseTemp, const std::string& UUID,
                             const std::string& CNX, const std::string& ServeurCommuns, const std::string& BaseCommuns) {
  TMacroOuvrirGL m;
  // The password is the macro's argument, never part of its text (which the preview keeps and traces).
  m.Texte = "Ouvrir;" + ChaineOuGuillemetsVides(Cabinet) + ";" + ChaineOuGuillemetsVides(Dossier) + ";" +
            ChaineOuGuillemetsVides(Collaborateur) + ";" + BaseTemp + ";0;" + UUID + ";" + CNX + ";" + ServeurCommuns + ";" +
            BaseCommuns;
  m.Arguments = {Variant(Cabinet), Variant(Dossier), Variant(Collaborateur), Variant(MotDePasse), Variant(BaseTemp),
                 Variant(std::string("0")), Variant(UUID), Variant(CNX), Variant(ServeurCommuns), Variant(BaseCommuns)};
  return m;
}

void LancerMacroOuvrirGL(IApplicationExcel& Excel, const TMacroOuvrirGL& Macro) { Excel.Run("Ouvrir", Macro.Arguments); }

void PreparerMacroOuvrirGL(TImpressionVRE& Etat) {
  if (Etat.FormatEtat() != feExcel) return;
  // The access values are filled in client access mode only and the server values only when the
  // common data is on SQL; otherwise they stay empty in their places.
  const bool acces = DataModuleBDDCommun().ModeAccesClient();
  const bool sql = CommunsSurSQL();
  const TMacroOuvrirGL macro = MacroOuvrirGL(
      CodeCabinetEnCours(), CodeDossierEnCours(), CodeCollaborateur(), MotDePasseCollaborateur(), CheminBaseTemp(),
      acces ? KELParametre::Lire("/UUID=") : std::string(), acces ? KELParametre::Lire("/CNX=") : std::string(),
      sql ? ParametrageCommun().QuibClientSQLServeur : std::string(), sql ? ParametrageCommun().QuibClientSQLBase : std::string());
  Etat.FichierMacro = (std::filesystem::path(ParametrageCommun().RepProgramme) / NomMacroComplementaireExcel()).string();
  // Only the text is kept on the print; the argument list, password included, ends with this
  // function.
  Etat.Macro = macro.Texte;
  Etat.ExecutionMacro = emImpression;
}

}  // namespace kel
