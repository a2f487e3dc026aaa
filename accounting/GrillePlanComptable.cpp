// The chart grid editor's rules without a window (see the header).
#include "accounting/GrillePlanComptable.h"

#include <memory>

#include "accounting/Analytique.h"
#include "accounting/CopieWebTables.h"
#include "accounting/OutilsPlanComptable.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KELListes.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Searching backwards from position 0 tests the start of the code only: "411000" starts with "41",
// "641100" does not. A code shorter than the root never matches, and an empty root matches every
// code.
bool DebutePar(const std::string& Code, const char* Racine) { return Code.rfind(Racine, 0) == 0; }

bool DebutParmi(const std::string& Code, std::initializer_list<const char*> Racines) {
  for (const char* r : Racines)
    if (DebutePar(Code, r)) return true;
  return false;
}

// The first row's value of a setting, a letter one "O" or a Boolean one set; false when the table or the
// column is missing.
bool Reglage(const char* Table, const char* Colonne) {
  // A failing query is read as a setting that is off, so a dossier whose table is missing still
  // opens the grid with the option disabled.
  try {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", std::string("SELECT * FROM ") + Table);
    if (q->Eof() || q->FindField(Colonne) == nullptr) return false;
    const TField& f = q->FieldByName(Colonne);
    // The same setting may be stored as a Boolean or as a letter, so the field's type decides how
    // it is read; for a letter, blanks around the "O" are ignored.
    return f.DataType() == ftBoolean ? f.AsBoolean() : Trim(f.AsString()) == "O";
  } catch (const std::exception&) {
    return false;
  }
}

std::string ReglageTexte(const char* Table, const char* Colonne) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", std::string("SELECT * FROM ") + Table);
  // An empty table or a missing column gives an empty text, but a query that fails raises to the
  // caller, unlike in Reglage.
  if (q->Eof() || q->FindField(Colonne) == nullptr) return {};
  return q->FieldByName(Colonne).AsString();
}

// The ":C0, :C1..." list of the codes as parameters.
std::string ListeParametres(const std::vector<std::string>& Codes, size_t Debut, size_t Fin, TParams& Params) {
  std::string liste;
  for (size_t i = Debut; i < Fin; ++i) {
    // Names restart at C0 for each slice: Debut 10 and Fin 12 give ":C0, :C1" holding Codes[10]
    // and Codes[11]. Fin is excluded. The caller must therefore pass a fresh TParams for each
    // slice, or the names would collide.
    const std::string nom = "C" + std::to_string(i - Debut);
    Params.CreateParam(ftUnknown, nom).SetValue(Variant(Codes[i]));
    liste += (liste.empty() ? ":" : ", :") + nom;
  }
  return liste;
}

}  // namespace

const std::array<TColonneGrillePCDef, gpcNombreColonnes>& ColonnesGrillePC() {
  // The position in this table is the column number: LargeurColonnePC indexes it directly, so the
  // entries must stay in the order of the gpc constants. CPT_JNL_CENTR has width 0, while
  // JNL_CENTRA shows the same title at width 80.
  static const std::array<TColonneGrillePCDef, gpcNombreColonnes> colonnes = {{
      {"", "", egAucun, 10},
      {"CPT_CODE", "N° compte", egAucun, 110},
      {"CPT_LIB", "Intitulé", egTexte, 357},
      {"CPT_REGROUP_EC", "Regroupement", egListe, 145},
      {"JNL_CENTRA", "Journal centra.", egListe, 80},
      {"CPT_LETTRABLE", "Let.", egCase, 30},
      {"CPT_LET_NON_RAN", "Let. RAN", egCase, 53},
      {"CPT_CPT_COL", "Collectif", egListe, 80},
      {"CPT_PEC_CODE", "Plan éch.", egListe, 55},
      {"CPT_COMPTE_REF", "Compte HT associé", egListeSaisie, 86},
      {"MULTI_HT", "HT", egBouton, 20},
      {"TVA_CODE", "Code TVA", egListe, 110},
      {"CPT_CA3", "CA3", egListe, 40},
      {"CPT_CA12", "CA12", egListe, 40},
      {"CPT_TYPE_TVA", "Type de TVA", egListe, 70},
      {"CPT_INTRA_COMM", "Intra-com.", egCase, 57},
      {"MASQUE_ECR_TYPE", "Masque de saisie associé", egListe, 150},
      {"CPT_LIB1", "Langue 1", egTexte, 120},
      {"CPT_LIB2", "Langue 2", egTexte, 120},
      {"CPT_JNL_CENTR", "Journal centra.", egListe, 0},
      {"CPT_INTERDIT_SAISIE", "Saisie interdite", egCase, 80},
      {"CPT_ASSIMILE", "Radical de substitution", egTexte, 120},
      {"CPT_MON", "Devise", egTexte, 50},
      {"CPT_QTE", "Qte", egTexte, 40},
      {"CR_CODE", "Clé répartition", egListe, 80},
      {"CPT_ANA", "Analytique", egCase, 64},
      {"CHAMPS_LIBRES", "Champs libres", egCase, 80},
      {"CPT_CH_LIBRE1", "Champ libre 1", egCase, 80},
      {"CPT_CH_LIBRE2", "Champ libre 2", egCase, 80},
      {"PCI_MODE_ECO", "Mode Amort. Eco.", egBouton, 115},
      {"PCI_MODE_FIS", "Mode Amort. Fis.", egBouton, 115},
  }};
  return colonnes;
}

char CategorieOnglet(TOngletGrillePC Onglet) {
  switch (Onglet) {
    case ogClients: return 'C';
    case ogFournisseurs: return 'F';
    default: return 'G';
  }
}

// The analytic rule is asked with one-digit codes standing for whole classes: the answer for "1"
// serves classes 1 to 5, while 6 and 7 each have their own. ColonneBloqueePC later picks among the
// three by the account's code.
TContexteGrillePC ChargerContexteGrillePC() {
  TContexteGrillePC c;
  c.GestionEcheances = GestionEcheancesActive();
  c.NiveauxAna = NombreNiveauxAna();
  // The classes' analytic settings as the rule of subject accounts reads them.
  c.Ana12345 = CompteSoumisAnalytique("1");
  c.Ana6 = CompteSoumisAnalytique("6");
  c.Ana7 = CompteSoumisAnalytique("7");
  c.MultiDevise = MultiDevise();
  c.Quantites = GestionQuantitesActive();
  c.ChampLibre1 = Reglage("PARAMETRE_SAISIE", "PS_CHAMP_LIBRE1_GESTION");
  // The second free field counts only when the first is managed; with the first one off, its own
  // setting is not even read.
  c.ChampLibre2 = c.ChampLibre1 && Reglage("PARAMETRE_SAISIE", "PS_CHAMP_LIBRE2_GESTION");
  c.TypesChampLibre1 = ReglageTexte("PARAMETRE_SAISIE", "PS_CHAMP_LIBRE1_TYPE_CPT");
  c.TypesChampLibre2 = ReglageTexte("PARAMETRE_SAISIE", "PS_CHAMP_LIBRE2_TYPE_CPT");
  c.ImmoAuto = Reglage("PARAMETRE_COMPTA", "PAR_NIVO_GENAUTO_IMMO");
  return c;
}

// True means the cell is closed to input. The account is first sorted into overlapping groups by
// its code, then each column combines those groups with the dossier's settings. Visibility is a
// separate matter, decided per tab by LargeurColonnePC.
bool ColonneBloqueePC(const std::string& Code, int Colonne, bool IntraComm, const TContexteGrillePC& Contexte) {
  const bool tiers = EstCompteTiers(Code);
  const bool ht = DebutParmi(Code, {"6", "7"}) || EstCompteImmobilisation(Code);
  const bool ttc = DansListeCodes(Code, Contexte.Racines.TTC);
  const bool acompte = DebutePar(Code, "4191") || EstCompte4886Ou4887(Code);
  // Gate of the VAT columns: an account in none of the four groups is blocked at once, and
  // ColonneTVACompteBloquee is consulted only for the others.
  const bool tva = tiers || ht || ttc || acompte;
  // The kind letter the free-field settings name: "P" income, "C" expense, "B" balance sheet.
  const auto champLibre = [&Code](const std::string& Types) {
    if (Code.empty()) return false;
    const char c = Code[0];
    // "606300" gives 'C', so the field is open when the setting holds "CP" and closed when it
    // holds "B". A code starting with a letter, 0, 8 or 9 has no kind and stays closed whatever
    // the setting.
    const char genre = c == '7' ? 'P' : c == '6' ? 'C' : (c >= '1' && c <= '5') ? 'B' : '\0';
    return genre != '\0' && Types.find(genre) != std::string::npos;
  };
  switch (Colonne) {
    case gpcCode: case gpcLibelle: case gpcRegroupement: case gpcJournalCentra: case gpcLettrable:
    case gpcLetNonRAN: case gpcCollectif: case gpcLangue1: case gpcLangue2: case gpcJnlCentr:
    case gpcSaisieInterdite: case gpcRadical: case gpcDevise: case gpcQuantite: case gpcChampsLibres:
      return false;
    case gpcPlanEch:
      // The due-date plan opens for third-party accounts and for the 401 and 411 roots, and then
      // only when the dossier manages due dates.
      if (tiers || DebutParmi(Code, {"401", "411"})) return !Contexte.GestionEcheances;
      return true;
    case gpcCompteHT: return !tva || ColonneTVACompteBloquee(ctvaCompteHT, Code, IntraComm, Contexte.Racines);
    case gpcMultiHT:
    // A third-party account always passes the VAT gate, so in effect these two columns are open to
    // third-party accounts alone.
    case gpcMasque: return !tva || !tiers;
    case gpcCodeTVA: return !tva || ColonneTVACompteBloquee(ctvaCodeTVA, Code, IntraComm, Contexte.Racines);
    case gpcCA3: return !tva || ColonneTVACompteBloquee(ctvaCA3, Code, IntraComm, Contexte.Racines);
    case gpcCA12: return !tva || ColonneTVACompteBloquee(ctvaCA12, Code, IntraComm, Contexte.Racines);
    case gpcTypeTVA: return !tva || ColonneTVACompteBloquee(ctvaTypeTVA, Code, IntraComm, Contexte.Racines);
    case gpcIntraComm: return !tva || ColonneTVACompteBloquee(ctvaAutoliquidation, Code, IntraComm, Contexte.Racines);
    case gpcCleRepartition:
    case gpcAnalytique:
      // Without an analytic level the class settings are not consulted. Otherwise both columns
      // follow the answer for the account's class, so the allocation key and the analytic tick
      // open and close together.
      return Contexte.NiveauxAna <= 0 ||
             !ValeurSelonClasseCompte(Code, Contexte.NiveauxAna, Contexte.Ana6, Contexte.Ana7, Contexte.Ana12345);
    case gpcChampLibre1: return !champLibre(Contexte.TypesChampLibre1);
    case gpcChampLibre2: return !champLibre(Contexte.TypesChampLibre2);
    case gpcModeEco:
    case gpcModeFis: return !Contexte.ImmoAuto || !DansListeCodes(Code, "20;21;22;23;24;25;26;27");
    // A column with no case raises instead of passing for open or closed, so a column added to the
    // grid needs its case here.
    default: throw EGestion("Colonne non gérée !");
  }
}

// The cases return only what the tab or the dossier's options change; a case that breaks out of
// the switch falls back to the width in ColonnesGrillePC. 0 leaves the column no room.
int LargeurColonnePC(int Colonne, TOngletGrillePC Onglet, const TContexteGrillePC& Contexte) {
  const bool tiers = Onglet != ogGeneraux;
  switch (Colonne) {
    case gpcMultiHT:
    case gpcMasque:
      if (!tiers) return 0;
      break;
    case gpcCodeTVA: case gpcCA3: case gpcCA12: case gpcRadical:
      if (tiers) return 0;
      break;
    case gpcDevise: return Contexte.MultiDevise ? 50 : 0;
    case gpcQuantite: return Contexte.Quantites ? 40 : 0;
    case gpcCleRepartition: return Contexte.NiveauxAna != 0 ? 80 : 0;
    case gpcChampsLibres:
    case gpcChampLibre1: return !tiers && Contexte.ChampLibre1 ? 80 : 0;
    case gpcChampLibre2: return !tiers && Contexte.ChampLibre2 ? 80 : 0;
    default: break;
  }
  return ColonnesGrillePC()[static_cast<size_t>(Colonne)].Largeur;
}

std::string FiltreCategoriePC(char Categorie, const std::string& Racine) {
  const std::string categorie(1, Categorie);
  if (Racine.empty()) return "(CPT_COL = 'False') AND (CPT_CATEG = '" + categorie + "')";
  std::string racine;
  // Quotes are doubled so that a typed root cannot end the literal early: 6'1 becomes '6''1*'. The
  // star added after the root asks for the codes that start with it.
  for (char c : Racine) racine += c == '\'' ? std::string("''") : std::string(1, c);
  return "(CPT_COL = 'False') AND (CPT_CATEG = '" + categorie + "') AND (CPT_CODE = '" + racine + "*')";
}

bool CompteHTDeLOnglet(TOngletGrillePC Onglet, const std::string& Code) {
  switch (Onglet) {
    case ogClients: return DebutePar(Code, "7");
    case ogFournisseurs: return DebutParmi(Code, {"6", "20", "21"});
    default: return DebutParmi(Code, {"6", "7", "20", "21"});
  }
}

bool CollectifDeLOnglet(TOngletGrillePC Onglet, const std::string& Code) {
  // The third character matters: "41 Clients" belongs to the customers' tab, while "411000" starts
  // with "411" and goes to the general one. The bare root "41 ", with nothing after it, is offered
  // on no tab.
  const std::string debut = Code.substr(0, 3);
  switch (Onglet) {
    case ogClients: return debut == "41 " && Code != "41 ";
    case ogFournisseurs: return debut == "40 " && Code != "40 ";
    default: return debut != "41 " && debut != "40 ";
  }
}

std::vector<std::string> CollectifsProposes(const std::string& Code, const std::vector<std::string>& Collectifs) {
  // Third-party accounts get the whole list as given. Codes that start with "41 " or "40 " get
  // nothing, and this test must come before the loop, which could otherwise offer them an entry.
  if (EstCompteTiers(Code)) return Collectifs;
  if (DebutParmi(Code, {"41 ", "40 "})) return {};
  std::vector<std::string> r;
  for (const std::string& c : Collectifs) {
    // The entry's first word is its root: "401 Fournisseurs" is offered to "401100" but not to
    // "411000". An entry without a space is compared whole. An entry that starts with a space has
    // an empty word and is skipped, since an empty root would match every code.
    const std::string mot = c.substr(0, c.find(' '));
    if (!mot.empty() && DebutePar(Code, mot.c_str())) r.push_back(c);
  }
  return r;
}

const std::vector<std::string>& ChoixJournalCentra() {
  // The first character of each entry is the value JournalCentraStocke keeps, so a new entry must
  // start with its own letter and also get a case in JournalCentraAffiche.
  static const std::vector<std::string> choix = {"* - Tous",       "R - Aucun",  "A - Achats",
                                                 "V - Ventes",     "T - Trésorerie", "O - Op. diverse"};
  return choix;
}

std::string JournalCentraAffiche(const std::string& Valeur) {
  // Only the first character counts. An empty or unknown value shows as "R - Aucun", which matches
  // JournalCentraStocke storing "R" for a blank text.
  switch (Valeur.empty() ? '\0' : Valeur[0]) {
    case '*': return "* - Tous";
    case 'A': return "A - Achats";
    case 'O': return "O - Op. diverse";
    case 'T': return "T - Trésorerie";
    case 'V': return "V - Ventes";
    default: return "R - Aucun";
  }
}

std::string JournalCentraStocke(const std::string& Texte) {
  const std::string t = Trim(Texte);
  return t.empty() ? std::string("R") : t.substr(0, 1);
}

const std::vector<std::string>& LignesCA3Grille() {
  static const std::vector<std::string> lignes = {"A1", "A2", "A3", "A4", "A5", "B1", "B2", "B3", "B4",
                                                  "B5", "E1", "E2", "E3", "E4", "E5", "E6", "F1", "F2",
                                                  "F3", "F4", "F5", "F6", "F7", "F8", "F9"};
  return lignes;
}

const std::vector<std::string>& LignesCA12Grille() {
  static const std::vector<std::string> lignes = {"00", "01", "02", "2A", "03", "3A", "3B", "3C", "3D", "04",
                                                  "4B", "4D", "5A", "5B", "5C", "06", "6C", "07", "7B", "08",
                                                  "8B", "09", "9A", "9B", "9C", "10", "AA", "AB", "AC", "11",
                                                  "12", "13", "14", "I1", "I2", "I3", "I4", "I5", "I6"};
  return lignes;
}

std::string ModeAmortissementAffiche(const std::string& Mode) {
  if (Mode == "L") return "Linéaire";
  if (Mode == "D") return "Dégressif";
  if (Mode == "M") return "Unité d'oeuvre";
  return "Non amort.";
}

std::string CodeMasqueAffiche(const std::string& Texte) {
  const size_t tiret = Texte.find('-');
  // The text is cut at the first hyphen, so "12 - Achats" gives "12"; a code that itself holds a
  // hyphen would be shortened. A text without a hyphen yields no code.
  return tiret == std::string::npos ? std::string() : Trim(Texte.substr(0, tiret));
}

std::optional<TCelluleGrille> CelluleTabulation(int Ligne, int Colonne, int NombreLignes,
                                                const std::function<bool(int, int)>& Accessible) {
  const int derniere = gpcNombreColonnes - 1;
  // Leaving the last column gives no cell, even when rows follow; the caller has to deal with that
  // case.
  if (Colonne >= derniere || NombreLignes <= 0) return std::nullopt;
  for (int c = Colonne + 1; c <= derniere; ++c)
    if (Accessible(Ligne, c)) return TCelluleGrille{Ligne, c};
  // On the last row the search wraps onto the same row: with 5 rows, row 4 is scanned again from
  // the grouping column. On any other row it moves one row down, and only that row is tried.
  const int suivante = Ligne + 1 < NombreLignes ? Ligne + 1 : Ligne;
  for (int c = gpcRegroupement; c <= derniere; ++c)
    if (Accessible(suivante, c)) return TCelluleGrille{suivante, c};
  return std::nullopt;
}

std::string QuestionRadicalIncompatible(const std::string& Compte, const std::string& Radical) {
  // An empty result means the pair raises no question, so the caller can go on without asking.
  switch (IncompatibiliteRadical(Compte, Radical)) {
    case irGestionVersBilan:
      return "ATTENTION ! Un compte de gestion vers un compte de bilan est incompatible ! \r\nVoulez vous continuer ?";
    case irBilanVersGestion:
      return "ATTENTION ! Un compte de bilan, vers un compte de gestion est incompatible ! \r\nVoulez vous continuer ?";
    default: return {};
  }
}

// Builds the UPDATE from the current row of Comptes, which must already stand on the account. The
// code serves only to find the web row, so a renumbered account is not carried over by this
// statement.
std::string RequeteSynchroCompteWeb(TMemTable& Comptes) {
  static const char* const champs[] = {"CPT_COL", "CPT_LIB", "CPT_CATEG", "CPT_REGROUP_EC", "CPT_JNL_CENTR",
                                       "CPT_LETTRABLE", "CPT_LIB1", "CPT_LIB2", "CPT_CPT_COL", "CPT_PEC_CODE",
                                       "CPT_COMPTE_REF", "TVA_CODE", "CPT_CA3", "CPT_CA12", "CPT_INTRA_COMM",
                                       "CPT_TYPE_TVA", "CPT_ECR_TYPE", "CPT_INTERDIT_SAISIE", "CPT_ASSIMILE",
                                       "CPT_MON", "CPT_QTE", "CR_CODE", "CPT_DER_LET", "CPT_ANA"};
  TParams params;
  std::string sql = "UPDATE COMPTE SET ";
  bool premier = true;
  for (const char* champ : champs) {
    const TField& f = Comptes.FieldByName(champ);
    sql += std::string(premier ? "" : ", ") + champ + " = ";
    premier = false;
    // A null is written as the word NULL and gets no parameter, which keeps it distinct from an
    // empty text on the web side.
    if (f.IsNull()) {
      sql += "NULL";
      continue;
    }
    // Booleans travel as 1 or 0 and all other types as text.
    params.CreateParam(ftUnknown, champ)
        .SetValue(f.DataType() == ftBoolean ? Variant(int32_t(f.AsBoolean() ? 1 : 0)) : Variant(f.AsString()));
    sql += std::string(":") + champ;
  }
  params.CreateParam(ftUnknown, "CODE").SetValue(Variant(Comptes.FieldByName("CPT_CODE").AsString()));
  return TKELQuery::SubstituerParametres(sql + " WHERE CPT_CODE = :CODE", params);
}

void ExecuterSynchroComptesWeb(const TCleValeur& Liste) {
  // An empty list returns before the web connection is even tested.
  if (Liste.Count() == 0 || !DossierWebConnecte(false)) return;
  std::vector<std::string> requetes;
  for (const std::string& ligne : Liste.Lignes()) {
    // Each line is "key=statement" and the statement holds equal signs of its own, so the cut must
    // be at the first one: "401000=UPDATE COMPTE SET CPT_QTE = NULL" keeps everything from UPDATE
    // on.
    const size_t egal = ligne.find('=');
    requetes.push_back(egal == std::string::npos ? ligne : ligne.substr(egal + 1));
  }
  ExecuterEnBloc(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), requetes);
}

std::vector<std::string> RequetesSuppressionAnalytique(const std::vector<std::string>& Codes) {
  // A sub-select rather than a joined DELETE, which only Jet reads.
  std::vector<std::string> r;
  // Ten codes at most per statement: 23 codes give three statements of 10, 10 and 3, and an empty
  // list gives none. The parameters are created anew in each turn because ListeParametres reuses
  // the names C0 to C9.
  for (size_t debut = 0; debut < Codes.size(); debut += 10) {
    TParams params;
    const std::string liste = ListeParametres(Codes, debut, std::min(Codes.size(), debut + 10), params);
    r.push_back(TKELQuery::SubstituerParametres(
        "DELETE FROM ANALYTIQUE WHERE LE_CODE IN (SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE IN (" + liste + "))",
        params));
  }
  return r;
}

void SupprimerAnalytiqueComptes(const std::vector<std::string>& Codes) {
  // To be run while the entry lines still exist under these account codes, since the sub-select
  // reaches the analytic rows through LIGNE_ECRITURE.
  for (const std::string& sql : RequetesSuppressionAnalytique(Codes)) KELBdd::ExecuterSQL("DB_D_COMPTA", sql);
}

void ViderChampLibreCompte(const std::string& Code, int Champ) {
  // Any Champ other than 2 means the first field. The digit becomes part of the column names, so
  // it is limited here to "1" or "2", while the account code goes through a parameter.
  const std::string n = Champ == 2 ? "2" : "1";
  TParams params;
  params.CreateParam(ftUnknown, "C").SetValue(Variant(Code));
  // Current entries and their history are cleared in one call. The test on <> '' leaves out rows
  // whose field is already empty or null, so only rows with something to clear are written.
  const std::vector<std::string> requetes = {
      TKELQuery::SubstituerParametres("UPDATE LIGNE_ECRITURE SET LE_CHAMP_LIBRE" + n + " = '' WHERE CPT_CODE = :C AND LE_CHAMP_LIBRE" +
                                          n + " <> ''",
                                      params),
      TKELQuery::SubstituerParametres("UPDATE HISTO_LIGNE_ECRITURE SET HLE_CHAMP_LIBRE" + n +
                                          " = '' WHERE CPT_CODE = :C AND HLE_CHAMP_LIBRE" + n + " <> ''",
                                      params)};
  ExecuterEnBloc(DataModuleBDDCompta().DatabaseD_COMPTA(), requetes);
}

std::string TexteValeurSelection(int Colonne, const std::string& Valeur) {
  // The columns store yes in different ways: the letter "O" for lettering, the word "Vrai" for the
  // two Boolean ones. Other columns show their value as it is.
  if (Colonne == gpcLettrable) return Valeur == "O" ? "Oui" : "Non";
  if (Colonne == gpcIntraComm || Colonne == gpcSaisieInterdite) return Valeur == "Vrai" ? "Oui" : "Non";
  return Valeur;
}

std::string QuestionAppliquerSelection(int Colonne, const std::string& Valeur) {
  // Taking accounts out of analytics loses data, so it gets its own warning; the deletion it
  // announces is the one SupprimerAnalytiqueComptes carries out.
  if (Colonne == gpcAnalytique && Valeur == "N")
    return "ATTENTION ! Vous venez de retirer des comptes de la gestion analytique.\r\nCette opération va supprimer la "
           "saisie analytique sur ces comptes.\r\nVoulez vous continuer ?";
  return "Voulez-vous affecter la valeur \"" + TexteValeurSelection(Colonne, Valeur) + "\" à la sélection en-cours ?";
}

bool CopierModeAmortissement(const std::string& Source, const std::string& Genre, const std::vector<std::string>& Codes) {
  // Genre is inserted into the column names: "ECO" gives PCI_ECO_MODE, PCI_UO_ECO and so on. One
  // call therefore copies one kind of depreciation and leaves the other untouched.
  const std::vector<std::string> champs = {"PCI_" + Genre + "_MODE", "PCI_" + Genre + "_DUREE", "PCI_" + Genre + "_TAUX",
                                           "PCI_" + Genre + "_COEFF", "PCI_UO_" + Genre,      "PCI_TOTAL_UO_" + Genre};
  std::unique_ptr<TKELTable> pci = KELBdd::CreerTable("DB_D_COMPTA", "PARAM_COMPTE_IMMO", "PrimaryKey", true, mcComplet);
  // A source account without a row stops here with false, before anything is written.
  if (!pci->FindKey({Variant(Source)})) return false;
  std::vector<Variant> valeurs;
  // The values are taken out now because the FindKey and Append calls below move the table off the
  // source row. They keep the order of champs, which the copy relies on to pair them again.
  for (const std::string& c : champs) valeurs.push_back(pci->FieldByName(c).Value());
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), false);
  for (const std::string& code : Codes) {
    // The source may be part of the selection; it already holds these values.
    if (code == Source) continue;
    if (pci->FindKey({Variant(code)})) {
      pci->Edit();
    } else {
      // An account without settings gets a new row with its code as key; columns outside champs
      // are not set here.
      pci->Append();
      pci->FieldByName("CPT_CODE").SetAsString(code);
    }
    for (size_t i = 0; i < champs.size(); ++i) pci->FieldByName(champs[i]).SetValue(valeurs[i]);
    pci->Post();
  }
  // Reached only when every Post has succeeded; an exception in the loop leaves the function
  // before the block is ended here.
  bloc.Terminer();
  return true;
}

}  // namespace kel
