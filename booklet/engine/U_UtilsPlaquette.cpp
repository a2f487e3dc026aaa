// The booklet's form utilities (see U_UtilsPlaquette.h).
#include "booklet/engine/U_UtilsPlaquette.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "booklet/FichierDetail.h"
#include "booklet/SelectionsModele.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/OutilsPlaquette.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/TableExtraComptable.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "reports/LiaisonExcel.h"

namespace kel {

namespace fs = std::filesystem;
using plaquette::BaseTemp;
using plaquette::Decouper;
using plaquette::Joindre;

namespace {

const KELValSQL& Val() { return KELValSQLJet::Instance(); }

// The first row of a query as column -> text; empty when none.
std::map<std::string, std::string> Ligne(const std::string& Alias, const std::string& Requete) {
  std::map<std::string, std::string> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Requete);
  if (q->Eof()) return r;
  // Names are put in upper case because Champ looks them up exactly as its callers spell them, in
  // capitals. Values are kept as text, booleans included, which is why Vrai exists.
  for (int i = 0; i < q->Fields().Count(); ++i) r[UpperCase(q->Fields()[i]->FieldName())] = q->Fields()[i]->AsString();
  return r;
}

// A column that is not there, or the empty map of a row not found, reads as an empty text, so
// callers that need the row must test the map itself.
std::string Champ(const std::map<std::string, std::string>& L, const char* Nom) {
  const auto it = L.find(Nom);
  return it == L.end() ? std::string() : it->second;
}

// Reads a boolean that went through text: the words in either language, 1, or the -1 that Jet uses
// for True. Anything else, an empty text included, is false.
bool Vrai(const std::string& Texte) {
  const std::string t = UpperCase(Trim(Texte));
  return t == "TRUE" || t == "VRAI" || t == "1" || t == "-1";
}

}  // namespace

// ---- Booklet parameters and statement files --------------------------------------------------------------------

int32_t DernierModeleUtilise() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT MOD_CODE FROM MODELE WHERE MOD_DER = TRUE");
  // 0 stands for no model flagged as last used; if several are flagged, the first row returned is
  // taken.
  return q->Eof() ? 0 : q->FieldByName("MOD_CODE").AsInteger();
}

// Gives an empty text, not the name itself, when the extension is missing: "2050-1.vre" gives
// "2050-1" but "2050-1" gives "". Callers can thus use the result as a test.
std::string NomEtatSansExtension(const std::string& Nom) {
  if (Trim(Nom).empty() || Nom.size() < 4) return std::string();
  const std::string fin = Nom.substr(Nom.size() - 4);
  return fin == ".vre" || fin == ".VRE" ? Nom.substr(0, Nom.size() - 4) : std::string();
}

// The extension is added without looking for one already there, so the name must come without it.
std::string NomFichierEtat(const std::string& Nom) { return Trim(Nom).empty() ? std::string() : Nom + ".vre"; }

// With Tolerant the caller receives a null pointer for an unknown code and must test it; without
// it the pointer returned is not null.
TKELTable* TrouverTableEtatVerifiee(const std::string& EtaCode, bool Tolerant) {
  TKELTable* t = DataModuleBDDPlaq().TrouverTableEtat(EtaCode);
  if (t == nullptr && !Tolerant) throw EGestion("Etat ayant le code \"" + EtaCode + "\" non trouvé !");
  return t;
}

// An unknown statement, or a statement table without the ETA_EDI column, counts as not EDI instead
// of raising an error.
bool EtatEstEDI(const std::string& EtaCode) {
  TKELTable* t = DataModuleBDDPlaq().TrouverTableEtat(EtaCode);
  TField* f = t == nullptr ? nullptr : t->FindField("ETA_EDI");
  return f != nullptr && f->AsBoolean();
}

// Starts from the year of the "2050-1" statements and may step back one year, when that year is
// the current one and today is before 28 March.
std::string MillesimeParDefaut(TDateTime Aujourdhui) {
  int32_t y = MillesimeEtats("2050-1");
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(Aujourdhui, annee, mois, jour);
  if (y == annee && Aujourdhui < EncodeDate(annee, 3, 28)) {
    // On 10/02/2024 with statements of 2024, an exercise ended 30/06/2023 is before 31/12/2023 and
    // gives 2023, while one ended 31/12/2023 keeps 2024. An "SCI" dossier steps back whatever its
    // exercise end.
    if (PlanReferenceDossier() == "SCI" || FinExercice() < EncodeDate(y - 1, 12, 31)) --y;
  }
  return std::to_string(y);
}

// The list is filled with the file names without extension whatever TagCase is; the result is true
// when the list has something in it and TagCase is 1.
bool ChargerModelesMiseEnPage(const std::string& SousDossier, TStringList& Liste, int32_t TagCase) {
  Liste.clear();
  TStringList fichiers;
  KELFichier::Chercher(KELFichier::TrouverSansCasse(Joindre(ParametrageCommun().RepEtat, SousDossier)), "*.vre", fichiers);
  for (const std::string& f : fichiers) Liste.push_back(fs::path(f).stem().string());
  return !Liste.empty() && TagCase == 1;
}

void ChargerTamponsCommuns(TCleValeur& Liste) {
  // Emptied first, so that a second call does not add the same stamps again.
  Liste.SupprimerTout();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT TAM_CODE, TAM_LIB FROM TAMPON ORDER BY TAM_CODE");
  for (; !q->Eof(); q->Next()) Liste.Ajouter(q->FieldByName("TAM_CODE").AsString(), q->FieldByName("TAM_LIB").AsString());
}

// Looks for the file's name in several folders, in order: the dossier's own booklet folder, the
// sub-folder of the statements, the statements' root, then the supplementary folder if given. The
// first hit wins and the file at Chemin is deleted; without a hit Chemin is returned and its file
// kept.
std::string RetrouverDocumentOrigine(const std::string& Chemin, const std::string& SousDossier,
                                     const std::string& Supplementaire) {
  const std::string nom = fs::path(Chemin).filename().string();
  const std::string& etats = ParametrageCommun().RepEtat;
  std::vector<std::string> sources = {Joindre(DataModuleBDDPlaq().RepertoirePlaquettePerso(), nom),
                                      Joindre(Joindre(etats, SousDossier), nom), Joindre(etats, nom)};
  if (!Supplementaire.empty()) sources.push_back(Joindre(Supplementaire, nom));
  for (const std::string& s : sources) {
    const std::string source = KELFichier::TrouverSansCasse(s);
    if (!KELFichier::Existe(source)) continue;
    std::error_code ec;
    // Chemin may itself lie in one of the folders searched: without this test the source about to
    // be returned would be deleted. The error code form keeps a failed deletion from throwing, and
    // the source is returned all the same.
    if (!fs::equivalent(source, Chemin, ec)) fs::remove(Chemin, ec);
    return source;
  }
  return Chemin;
}

// ---- The scratch selection table ------------------------------------------------------------------------------

void CreerTableEtatsSel() {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  commun.RafraichirDBTemp();
  // The table of an earlier selection must go first, or the CREATE TABLE below would fail on the
  // existing name.
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_ETATS_SEL");
  TKELDataBase& temp = BaseTemp();
  // TES_CODE is a counter filled by the engine, so AjouterLigneEtatsSel does not set it. The
  // widths here are repeated in DeclarerTableEtatsSel, and both must change together.
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_ETATS_SEL (TES_CODE COUNTER, ETA_CODE TEXT (32), TES_LIB TEXT (128), "
                            "TES_CMT TEXT (255), TES_PAGE LONG, TES_NB_PAGES LONG, TES_ORDRE LONG, TES_INFO_PAGE TEXT (8), "
                            "TES_SELECT BIT, TAM_CODE TEXT (16), TES_SOMMAIRE BIT, ETA_EDI BIT)");
  KELBdd::ExecuterSQL(temp, "CREATE UNIQUE INDEX PrimaryKey ON TMP_ETATS_SEL (TES_CODE) WITH PRIMARY");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX ETA_CODE ON TMP_ETATS_SEL (ETA_CODE)");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX TES_ORDRE ON TMP_ETATS_SEL (TES_ORDRE)");
  // The declaration comes after this refresh and not before, since the refresh would drop it.
  commun.RafraichirDBTemp();
  DeclarerTableEtatsSel();
}

void DeclarerTableEtatsSel() {
  // The temporary database's structure file declares no table: the columns and keys are declared as they were
  // made (after each refresh, which reads the structure file again), so that a table dataset opens on it.
  TKELDataBase& temp = BaseTemp();
  const char* const table = "TMP_ETATS_SEL";
  // Earlier declarations are removed first, so the function can be called again without declaring
  // a column or an index twice.
  temp.SupprimerStructureTable(table);
  temp.SupprimerStructureIndex(table);
  // Each column has its type then its width, 0 for the types that take no length. Names, order and
  // widths follow the CREATE TABLE of CreerTableEtatsSel.
  const std::pair<const char*, std::pair<TFieldType, int32_t>> colonnes[] = {
      {"TES_CODE", {ftAutoInc, 0}},       {"ETA_CODE", {ftString, 32}},   {"TES_LIB", {ftString, 128}},
      {"TES_CMT", {ftString, 255}},       {"TES_PAGE", {ftInteger, 0}},   {"TES_NB_PAGES", {ftInteger, 0}},
      {"TES_ORDRE", {ftInteger, 0}},      {"TES_INFO_PAGE", {ftString, 8}}, {"TES_SELECT", {ftBoolean, 0}},
      {"TAM_CODE", {ftString, 16}},       {"TES_SOMMAIRE", {ftBoolean, 0}}, {"ETA_EDI", {ftBoolean, 0}}};
  // The call takes the width before the type, the reverse of the pairs above.
  for (const auto& [nom, type] : colonnes) temp.AjouterStructureTable(table, nom, type.second, type.first, true, false);
  temp.AjouterStructureIndex(table, "PrimaryKey", "P", "C;", "TES_CODE");
  temp.AjouterStructureIndex(table, "ETA_CODE", "I", "C;", "ETA_CODE");
  temp.AjouterStructureIndex(table, "TES_ORDRE", "I", "C;", "TES_ORDRE");
}

// Selection must already be open on the scratch table. Every value comes from L except ETA_EDI,
// which is looked up from the statement's code.
void AjouterLigneEtatsSel(TKELTable& Selection, const TLigneSelectionModele& L) {
  Selection.Append();
  Selection.FieldByName("ETA_CODE").SetAsString(L.EtaCode);
  Selection.FieldByName("TES_LIB").SetAsString(L.Libelle);
  Selection.FieldByName("TES_PAGE").SetAsInteger(L.Page);
  Selection.FieldByName("TES_NB_PAGES").SetAsInteger(L.NbPages);
  Selection.FieldByName("TES_ORDRE").SetAsInteger(L.Ordre);
  Selection.FieldByName("TES_INFO_PAGE").SetAsString(L.InfoPage);
  Selection.FieldByName("TES_SELECT").SetAsBoolean(L.Select);
  Selection.FieldByName("TAM_CODE").SetAsString(L.TamCode);
  Selection.FieldByName("TES_CMT").SetAsString(L.Commentaire);
  Selection.FieldByName("TES_SOMMAIRE").SetAsBoolean(L.Sommaire);
  Selection.FieldByName("ETA_EDI").SetAsBoolean(EtatEstEDI(L.EtaCode));
  Selection.Post();
}

// Works in two passes: the selection lines of the models are read and decoded first, then those
// that name a known statement are appended to Selection. Codes receives the codes actually added,
// in the same order.
void ChargerSelectionModele(TStringList& Codes, TKELTable& Selection, TMemTable& Perso, TMemTable& Standard) {
  Codes.clear();
  struct TLigne {
    TLigneSelectionModele Selection;
  };
  std::vector<TLigneSelectionModele> lignes;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT IM_INFO FROM INFOS_MODELE ORDER BY MOD_CODE, IM_CODE");
    for (; !q->Eof(); q->Next()) {
      std::string nom, valeur;
      // The table also holds other kinds of lines, so one that does not decode, or has another
      // name than "SELECTION", is passed over.
      if (!LireLigneModele(q->FieldByName("IM_INFO").AsString(), nom, valeur) || nom != "SELECTION") continue;
      try {
        lignes.push_back(LireSelectionModele(valeur));
      } catch (const EGestion& e) {
        // A selection that cannot be read is logged with its text and left out, so one bad line
        // does not lose the others.
        KELLog::Signaler(std::string(e.what()) + " (" + valeur + ")");
      }
    }
  }
  Selection.DisableControls();
  // The destructor enables the controls again on every way out, an exception from an append
  // included; otherwise the display would stay frozen.
  struct TReactiver {
    TKELTable& T;
    ~TReactiver() { T.EnableControls(); }
  } reactiver{Selection};
  int32_t ordre = 0;
  for (const TLigneSelectionModele& l : lignes) {
    // The statement must be found in the personal or the standard list. A list that is not open is
    // not searched and so recognises nothing.
    const bool connu = (Perso.Active() && Perso.FindKey({Variant(l.EtaCode)})) ||
                       (Standard.Active() && Standard.FindKey({Variant(l.EtaCode)}));
    // A statement already in Selection is skipped, so when several lines name it the first one is
    // kept, with its options.
    if (!connu || Selection.Locate("ETA_CODE", {Variant(l.EtaCode)}, 0)) continue;
    TLigneSelectionModele ligne = l;
    // Orders are given anew from 1 on each call and count the kept lines alone: with A, an unknown
    // X and B, A gets 1 and B gets 2.
    ligne.Ordre = ++ordre;
    AjouterLigneEtatsSel(Selection, ligne);
    Codes.push_back(l.EtaCode);
  }
}

// ---- Extra-accounting values -----------------------------------------------------------------------------------

int32_t MoisCleExtraComptable(TDateTime Fin) {
  int a = 0, m = 0, j = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(Fin, a, m, j);
  DecodeDate(FinExercice(), af, mf, jf);
  // The months alone are compared. With an exercise ending in December, a period ending 31/12
  // gives 0 and one ending 30/06 gives 6.
  return m == mf ? 0 : m;
}

// Writes the text of the row keyed by code and month, creating the row when needed. The numeric
// values of an existing row are left alone, and an identical text causes no write.
void EcrireTexteExtraComptable(const std::string& Code, const std::string& Texte, int32_t Mois) {
  TKELTable& t = TableExtraComptableComplete();
  if (!t.FindKey({Variant(Code), Variant(Mois)})) {
    t.Append();
    t.FieldByName("EC_CODE").SetAsString(Code);
    t.FieldByName("EC_MOIS").SetAsInteger(Mois);
    t.FieldByName("EC_LIB").SetAsString(Texte);
    t.Post();
  } else if (t.FieldByName("EC_LIB").AsString() != Texte) {
    t.Edit();
    t.FieldByName("EC_LIB").SetAsString(Texte);
    t.Post();
  }
}

void EcrireValeurExtraComptable(const std::string& Code, const std::string& Texte, int32_t Mois, Currency Valeur) {
  TKELTable& t = TableExtraComptableComplete();
  const bool existe = t.FindKey({Variant(Code), Variant(Mois)});
  // A null amount is not taken for zero: a row whose EC_V0 is null is rewritten even when Valeur
  // is 0, so that the zero is really stored.
  if (existe && t.FieldByName("EC_LIB").AsString() == Texte && !t.FieldByName("EC_V0").IsNull() &&
      t.FieldByName("EC_V0").AsCurrency() == Valeur)
    return;
  if (existe) {
    t.Edit();
  } else {
    t.Append();
    t.FieldByName("EC_CODE").SetAsString(Code);
    t.FieldByName("EC_MOIS").SetAsInteger(Mois);
  }
  // The text is replaced along with the amount, so an empty Texte clears the label the row had.
  t.FieldByName("EC_LIB").SetAsString(Texte);
  t.FieldByName("EC_V0").SetAsFloat(Valeur.EnDouble());
  t.Post();
}

// ---- Identification blocks -----------------------------------------------------------------------------------

namespace {

// Reads and writes extra-accounting rows under one month key, so that Identifier can name codes
// alone. Its tests decide whether a value may be replaced without losing what was typed in the
// form.
class TIdentifications {
public:
  explicit TIdentifications(int32_t Mois) : M(Mois) {}
  const int32_t M;

  // The row's text, and whether it exists.
  bool Lire(const std::string& Code, std::string& Texte, int32_t Mois) {
    TKELTable& t = TableExtraComptableComplete();
    if (!t.FindKey({Variant(Code), Variant(Mois)})) return false;
    Texte = t.FieldByName("EC_LIB").AsString();
    return true;
  }
  // With Rogner, a text made of blanks counts as empty too and may be filled.
  bool AbsentOuVide(const std::string& Code, bool Rogner = false) {
    std::string t;
    return !Lire(Code, t, M) || (Rogner ? Trim(t) : t).empty();
  }
  // True when there is no row yet, or when it still holds the value the program would write. A row
  // emptied by hand differs from a non-empty Valeur, so it counts as changed and is kept.
  bool AbsentOuInchange(const std::string& Code, const std::string& Valeur) {
    std::string t;
    return !Lire(Code, t, M) || t == Valeur;
  }
  bool Existe(const std::string& Code) {
    std::string t;
    return Lire(Code, t, M);
  }
  // A missing row reads as an empty text, because Lire leaves its argument untouched then; use
  // Existe to tell the two apart.
  std::string Texte(const std::string& Code) {
    std::string t;
    Lire(Code, t, M);
    return t;
  }
  // The default month is -1 and not 0 because 0 is a real key, that of the exercise end.
  void T(const std::string& Code, const std::string& Valeur, int32_t Mois = -1) {
    EcrireTexteExtraComptable(Code, Valeur, Mois < 0 ? M : Mois);
  }
  // Passes an empty text, so writing an amount also clears the label of that row.
  void N(const std::string& Code, Currency Valeur, int32_t Mois = -1) {
    EcrireValeurExtraComptable(Code, "", Mois < 0 ? M : Mois, Valeur);
  }
};

std::map<std::string, std::string> Destinataire(const std::string& Code, const char* Type) {
  // A parameter left blank gives an empty map without a query; callers test the map and skip their
  // whole block, which keeps the values already stored.
  if (Trim(Code).empty()) return {};
  return Ligne("DB_C_COMPTA", "SELECT * FROM DESTINATAIRE WHERE (DEST_CODE = " + Val().Texte(Code) +
                                  ") AND (DEST_TYPE = " + Val().Texte(Type) + ")");
}

std::map<std::string, std::string> DossierCommun(const std::string& Cabinet, const std::string& Dossier) {
  return Ligne("DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE (CAB_CODE = " + Val().Texte(Cabinet) + ") AND (DOS_CODE = " +
                                  Val().Texte(Dossier) + ")");
}

// Reads the current row of the parameter table; a missing table, a missing column and a null all
// come back as an empty text.
std::string Parametre(const char* Nom) {
  TKELTable* p = DataModuleBDDCompta().TablePARAMETRE();
  TField* f = p == nullptr ? nullptr : p->FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

// Headings by extra-accounting code, written on each run for a dossier of chart "AGR"; a heading
// changed by hand is therefore put back.
const std::pair<const char*, const char*> TitresDPI[] = {
    {"DPI_TITRE1_1", "Etat récapitulatif des déductions pour investissements"},
    {"DPI_COL01_1", "Déductions pratiquées Année"},
    {"DPI_COL02_1", "Déductions pratiquées Montant"},
    {"DPI_COL03_1", "Utilisation de la déduction Année"},
    {"DPI_COL04_1", "Utilisation de la déduction Stock à rotation lente"},
    {"DPI_COL05_1", "Utilisation de la déduction Immobilisations"},
    {"DPI_COL06_1", "Utilisation de la déduction Réintégrations anticipées"},
    {"DPI_COL07_1", "Utilisation de la déduction Total annuel"},
    {"DPI_COL08_1", "Déductions non utilisées ou à réintégrer"},
    {"DPI_TITRE1_2", "Variations de stocks à rotation lente"},
    {"DPI_TITRE1_3", "Variations de stocks à rotation lente"},
    {"DPI_TITRE2_2", "Variations exercice par exercice"},
    {"DPI_TITRE2_3", "Variations mesurées sur cinq exercices"},
    {"DPI_COL01_2", "Année"},
    {"DPI_COL01_3", "Année"},
    {"DPI_COL02_2", "Stock début"},
    {"DPI_COL02_3", "Stock début"},
    {"DPI_COL03_2", "Stock fin"},
    {"DPI_COL03_3", "Stock fin"},
    {"DPI_COL04_2", "Variation"},
    {"DPI_COL04_3", "Variation"},
    {"DPI_COL05_2", "DPI Utilisée Montant affecté"},
    {"DPI_COL05_3", "DPI Utilisée Montant affecté"},
    {"DPI_COL06_2", "DPI Utilisée Année de constitution"},
    {"DPI_COL06_3", "DPI Utilisée Année de constitution"},
    {"DPI_COL07_2", "DPI Utilisée Montant"},
    {"DPI_COL07_3", "DPI Utilisée Montant"},
};

void Identifier(TIdentifications& I, TDateTime Debut, TDateTime Fin) {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  const TEnregCabinet& cab = commun.EnregCabinet();
  const TEnregDossier& dos = commun.EnregDossier();
  const auto adresse = [](const std::map<std::string, std::string>& L, const char* Numero, const char* Voie) {
    return Champ(L, Numero) + " " + Champ(L, Voie);
  };

  // 1-3. The tax office, the adviser, the management centre.
  if (auto d = Destinataire(Parametre("PAR_ID_CDI"), "SIE"); !d.empty()) {
    I.T("SDECLADR1", Champ(d, "DEST_LIB"));
    I.T("SDECLADR2", Champ(d, "DEST_CPLT"));
    I.T("SDECLCOMPL", adresse(d, "DEST_NUM_VOIE", "DEST_NOM_VOIE"));
    I.T("SDECLCP", Champ(d, "DEST_CP"));
    I.T("SDECLADR3", Champ(d, "DEST_VILLE"));
  }
  // P is the start of the codes: "SCONS" writes SCONSNOM, SCONSCOMPL and so on, "SCGA" the same
  // fields for the other recipient.
  const auto blocDestinataire = [&](const std::map<std::string, std::string>& d, const std::string& P) {
    I.T(P + "NOM", Champ(d, "DEST_LIB"));
    I.T(P + "COMPL", Champ(d, "DEST_CPLT"));
    I.T(P + "ADR", adresse(d, "DEST_NUM_VOIE", "DEST_NOM_VOIE"));
    I.T(P + "CP", Champ(d, "DEST_CP"));
    I.T(P + "VILLE", Champ(d, "DEST_VILLE"));
    I.T(P + "TEL", Champ(d, "DEST_TEL"));
  };
  if (auto d = Destinataire(Parametre("PAR_ID_CONSEIL"), "CEC"); !d.empty()) blocDestinataire(d, "SCONS");
  if (auto d = Destinataire(Parametre("PAR_ID_OGA"), "OGA"); !d.empty()) {
    blocDestinataire(d, "SCGA");
    TDateTime adhesion = 0;
    const std::string texteAdhesion = Parametre("PAR_ID_OGA_ANNEE");
    // The parameter may hold a date with a time, so the second form is tried when the first fails.
    // If neither reads, the date counts as missing.
    if (!texteAdhesion.empty() && !TryStrToDate(texteAdhesion, adhesion)) TryStrToDateTime(texteAdhesion, adhesion);
    int y = 0, m = 0, j = 0;
    DecodeDate(adhesion, y, m, j);
    // A date left at 0 decodes to the year 1899, the origin of TDateTime, so that year means no
    // date and both amounts become 0. For 15/03/2010, S35A51 gets 2010 and ATTDTEADH the day
    // number 40252.
    const bool date = y != 0 && y != 1899;
    I.N("S35A51", date ? Currency::DepuisEntier(y) : Currency());
    I.N("ATTDTEADH", date ? Currency::DepuisEntier(static_cast<int64_t>(adhesion)) : Currency());
    I.T("SADHERENT", Parametre("PAR_NUMADH"));
    // An empty agreement number writes nothing, which keeps the numbers already in the form.
    if (const std::string agrement = Champ(d, "DEST_AGR_OGA"); !agrement.empty()) {
      I.T("SNUMCGA", agrement);
      I.T("SNUMCGAAD", agrement);
    }
    if (const std::string situation = Parametre("PAR_SITU_TVA"); !situation.empty()) {
      I.T("OGBIC03Q8", situation);
      // Also stored under the exercise-end key. When M is already 0 this finds the same text and
      // writes nothing.
      I.T("OGBIC03Q8", situation, 0);
    }
    Currency coefficient;
    // A coefficient that is empty or unreadable is stored as 0 under M; the exercise-end row below
    // is touched by a non-zero one alone.
    if (!TryStrToCurr(Parametre("PAR_COEF_DEDUC"), coefficient)) coefficient = Currency();
    I.N("OG91Q8", coefficient);
    if (coefficient != Currency()) I.N("OG91Q8", coefficient, 0);
  }
  // 4-7. The firm.
  if (I.AbsentOuVide("OGD1CABNOM")) I.T("OGD1CABNOM", cab.CAB_RS);
  if (I.AbsentOuVide("OGBIC01_1")) I.T("OGBIC01_1", Trim(dos.DOS_ASSOCIE));
  // The firm's name decides for the whole block: if another name was typed, the address lines are
  // kept with it, so the two do not get mixed.
  if (I.AbsentOuInchange("SCOMPTNOM", cab.CAB_RS)) {
    I.T("SCOMPTNOM", cab.CAB_RS);
    I.T("SCOMPTCOMPL", cab.CAB_CPLT);
    I.T("SCOMPTADR", cab.CAB_NUM_VOIE + " " + cab.CAB_NAT_VOIE);
    I.T("SCOMPTCP", cab.CAB_POSTAL);
    I.T("SCOMPTVILLE", cab.CAB_BUREAU);
    I.T("SCOMPTTEL", cab.CAB_TEL);
  }
  // Outside the block above, so this number is renewed even when the typed name and address were
  // kept.
  I.T("SCOMPTSIRET", cab.CAB_SIREN + cab.CAB_NIC);
  if (I.AbsentOuVide("CRM_CORNOM", true)) I.T("CRM_CORNOM", cab.CAB_EXPERT);
  if (I.AbsentOuVide("CRM_CORMEL", true)) I.T("CRM_CORMEL", cab.CAB_ADR_EMAIL);
  if (I.AbsentOuVide("CRM_CORTEL", true)) I.T("CRM_CORTEL", cab.CAB_TEL);
  // 8. Who signs for the firm.
  const std::string s = Trim(I.Texte("SCOMPTNOM"));
  std::string agrementOGA;
  if (TKELTable* p = DataModuleBDDCompta().TableCABINET_PARAMETRE(); p != nullptr && p->Active())
    if (TField* f = p->FindField("CAB_NUM_AGR_OGA")) agrementOGA = f->AsString();
  // One group of codes is filled and the other emptied, so a firm that changes from one case to
  // the other leaves no old name or number behind.
  if (cab.CAB_VISEUR_CONV && cab.CAB_TYPE == 'C') {
    I.T("CRM_DEN_EC", s);
    I.T("CRM_DEN_EC_SIR", cab.CAB_SIREN);
    I.T("CRM_DEN_EC_CON", agrementOGA);
    I.T("CRM_DEN_OGA", "");
    I.T("CRM_NUM_OGA", "");
  } else {
    I.T("CRM_DEN_OGA", s);
    I.T("CRM_NUM_OGA", agrementOGA);
    I.T("CRM_DEN_EC", "");
    I.T("CRM_DEN_EC_SIR", "");
    I.T("CRM_DEN_EC_CON", "");
  }
  // 9-11. Groups.
  const std::map<std::string, std::string> propre = DossierCommun(CodeCabinetEnCours(), CodeDossierEnCours());
  const std::string nom = NomDossier();
  const auto adresseComplete = [](const std::map<std::string, std::string>& L) {
    return Trim(Champ(L, "DOS_NUM_VOIE") + " " + Champ(L, "DOS_NAT_VOIE") + " " + Champ(L, "DOS_CPLT"));
  };
  if ((dos.DOS_GRP_TYPE == 'F' || dos.DOS_GRP_TYPE == 'M') && !propre.empty()) {
    I.T("2069_FILLEFJ", "AUTR");
    I.T("2069_FILLEDEN", nom);
    I.T("2069_FILLEADR", adresseComplete(propre));
    I.T("2069_FILLECP", Champ(propre, "DOS_POSTAL"));
    I.T("2069_FILLEVIL", Champ(propre, "DOS_BUREAU"));
    I.T("2069_FILLESIREN", Champ(propre, "DOS_SIREN"));
  }
  // Used for the parent of a subsidiary, and further down for the dossier itself when it is of
  // type 'M'.
  const auto blocMere = [&](const std::map<std::string, std::string>& L, const std::string& Nom) {
    I.T("2079_MEREFJ", "AUTR");
    I.T("2079_MEREDEN", Nom);
    I.T("2079_MEREADR", adresseComplete(L));
    I.T("2079_MERECP", Champ(L, "DOS_POSTAL"));
    I.T("2079_MEREVIL", Champ(L, "DOS_BUREAU"));
    I.T("2079_MERESIRET", Champ(L, "DOS_SIREN") + Champ(L, "DOS_NIC"));
    I.T("BIC_2058PAP_SIREN", Champ(L, "DOS_SIREN"));
  };
  if (EstFilialeIntegree()) {
    // Stays true when the parent's row is not found: SJH is then still written, while the name and
    // address are not.
    bool integre = true;
    const std::map<std::string, std::string> mere = DossierCommun(CodeCabinetEnCours(), dos.DOS_GRP_MERE);
    if (!mere.empty()) {
      integre = !Vrai(Champ(mere, "DOS_GRP_NON_INTEGRE_FISC"));
      const std::string p = Trim(Champ(mere, "DOS_TITRE") + " " + Champ(mere, "DOS_RS") + " " + Champ(mere, "DOS_PRENOM"));
      // p, the parent's name, decides for the block as the firm's name does above: another name
      // typed in S65TK51 keeps the address and number, those of blocMere included.
      if (integre && I.AbsentOuInchange("S65TK51", p)) {
        I.T("65TKFJ", "AUTR");
        I.T("S65TK51", p);
        I.T("S65TK5COMPL", Champ(mere, "DOS_CPLT"));
        I.T("S65TK5ADR", Champ(mere, "DOS_NUM_VOIE") + " " + Champ(mere, "DOS_NAT_VOIE"));
        I.T("S65TK5CP", Champ(mere, "DOS_POSTAL"));
        I.T("S65TK52", Champ(mere, "DOS_BUREAU"));
        I.T("S65TK53", Champ(mere, "DOS_SIREN") + Champ(mere, "DOS_NIC"));
        blocMere(mere, p);
      }
    }
    if (integre) {
      // Taken from the stored row and not from the parent's data, so that a number typed by hand
      // is carried over to SJJ.
      if (I.Existe("S65TK53")) I.T("SJJ", I.Texte("S65TK53"));
      I.T("SJH", "2");
    }
  }
  if (dos.DOS_GRP_TYPE == 'M') {
    const bool integre = !dos.DOS_GRP_NON_INTEGRE_FISC;
    if (I.AbsentOuInchange("2079_MEREDEN", nom) && !propre.empty()) blocMere(propre, nom);
    if (integre) {
      // If the subsidiary block ran too, SJJ and SJH are overwritten here, so the "1" of a parent
      // is what remains.
      if (I.Existe("2079_MERESIRET")) I.T("SJJ", I.Texte("2079_MERESIRET"));
      I.T("SJH", "1");
    }
  }
  // 12-18. The dossier itself: name, street, complement, hamlet, post code and town of a form, each block kept
  // when the user typed another name.
  const auto blocDossier = [&](const std::array<const char*, 6>& Codes) {
    if (!I.AbsentOuInchange(Codes[0], nom) || propre.empty()) return;
    I.T(Codes[0], nom);
    I.T(Codes[1], Champ(propre, "DOS_NUM_VOIE") + " " + Champ(propre, "DOS_NAT_VOIE"));
    I.T(Codes[2], Champ(propre, "DOS_CPLT"));
    I.T(Codes[3], Champ(propre, "DOS_HAMEAU"));
    I.T(Codes[4], Champ(propre, "DOS_POSTAL"));
    I.T(Codes[5], Champ(propre, "DOS_BUREAU"));
  };
  blocDossier({"SSCIDESTNOM", "SSCIDESTADR1", "SSCIDESTADR2", "SSCIDESTADR3", "SSCIDESTCP", "SSCIDESTVILLE"});
  if (I.AbsentOuInchange("72CA21NOMSTEIMMO", nom)) I.T("72CA21NOMSTEIMMO", nom);
  blocDossier({"72ENOM", "72EADR", "72ECPLT", "72EHAMEAU", "72ECP", "72EVILLE"});
  const std::string plan = PlanReferenceDossier();
  // Tests that the row is missing and not that it is empty, so a value already entered, even a
  // zero, is not set back to 1.
  if (plan == "SCI" && RegimeFiscalDossier() == "RS" && !I.Existe("72C_REVENUS"))
    I.N("72C_REVENUS", Currency::DepuisEntier(1));
  if (dos.DOS_TENUE && I.AbsentOuVide("65G01")) {
    I.T("65G01", "OUI");
    I.T("65G02", "Ledgora");
  }
  blocDossier({"ZFUDEN", "ZFUADR1", "ZFUADR2", "ZFUADR3", "ZFUCP", "ZFUVIL"});
  I.T("2257_ACTIVITE", Champ(propre, "DOS_PROFESSION"));
  // 19. The period.
  int af = 0, mf = 0, jf = 0;
  DecodeDate(Fin, af, mf, jf);
  // A whole year means twelve months that end on the last day of a month. 01/01/2023 to 31/12/2023
  // stores "2023" and two zero dates; 01/04/2023 to 31/12/2023 stores the day numbers 45017 and
  // 45291 and an empty year. Each branch clears the values of the other.
  if (KELDateHeure::NbMoisPeriode(Debut, Fin) == 12 && EncodeDate(af, mf, jf) == EncodeDate(af, mf, DaysInAMonth(af, mf))) {
    I.T("35MILLESIMEM1", std::to_string(af));
    I.N("35DATEDEBN", Currency());
    I.N("35DATEFINN", Currency());
  } else {
    I.N("35DATEDEBN", Currency::DepuisEntier(static_cast<int64_t>(Debut)));
    I.N("35DATEFINN", Currency::DepuisEntier(static_cast<int64_t>(Fin)));
    I.T("35MILLESIMEM1", "");
  }
  // 20. Non-commercial and agricultural profits kept on receipts.
  if (plan == "BNC" || plan == "BNA") {
    const bool recettes = Vrai(Parametre("PAR_DEPENSES_RECETTES"));
    // With neither row present the parameter chooses which box gets the "X". Once one exists, the
    // receipts setting still imposes S35RD, but without it the boxes stay as they are.
    if (!I.Existe("S35RD") && !I.Existe("S35CD")) {
      I.T(recettes ? "S35RD" : "S35CD", "X");
      I.T(recettes ? "S35CD" : "S35RD", "");
    } else if (recettes) {
      I.T("S35RD", "X");
      I.T("S35CD", "");
    }
    const std::string situation = Parametre("PAR_SITU_TVA");
    // Boxes already filled are left alone here, and nothing removes the "X" if the parameter
    // changes later.
    if ((situation == "1" || situation == "2") && I.AbsentOuVide("S35NONTVA")) I.T("S35NONTVA", "X");
    if (!Trim(Parametre("PAR_ID_OGA")).empty() && I.AbsentOuVide("S35ADH")) I.T("S35ADH", "X");
  }
  // 21. The investment deduction statement of an agricultural dossier.
  if (plan == "AGR")
    for (const auto& [code, texte] : TitresDPI) I.T(code, texte);
}

}  // namespace

void InitialiserIdentificationsFormulaires(TDateTime Debut, TDateTime Fin) {
  // The identification rows are read and written through this table, so it is obtained before the
  // transaction opens.
  TableExtraComptableComplete();
  TIdentifications identifications(MoisCleExtraComptable(Fin));
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  try {
    // Declared inside the try block so that it is destroyed, and its work undone, before the
    // handler runs: the refresh there then reads the restored rows.
    TTransactionEcriture transaction(base);
    Identifier(identifications, Debut, Fin);
    transaction.Valider();
  } catch (...) {
    // The rows posted in memory before the failure go with the undone level.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
    throw;
  }
}

// Drops each "(...)" and trims the ends: "Nom (32)" gives "Nom". An opening parenthesis that is
// never closed is kept as ordinary text.
std::string SupprimerParentheses(const std::string& Texte) {
  std::string r;
  for (size_t i = 0; i < Texte.size(); ++i) {
    if (Texte[i] == '(') {
      // The first ")" ends the skip, so nesting is not followed: "A (b(c)d) E" gives "A d) E".
      const size_t fin = Texte.find(')', i);
      if (fin != std::string::npos) {
        i = fin;
        continue;
      }
    }
    r += Texte[i];
  }
  return Trim(r);
}

// ---- Detail files of a new year ------------------------------------------------------------------------------

namespace {

// The column names of a header line: after its prefix up to "#", each ";" part without its parentheses.
std::vector<std::string> NomsColonnes(const std::string& Entete) {
  std::string colonnes = Entete;
  // Without a "#" the whole line is taken as column names. With one, "X#Nom (32);Montant" gives
  // "Nom" and "Montant".
  if (const size_t d = colonnes.find('#'); d != std::string::npos) colonnes.erase(0, d + 1);
  std::vector<std::string> noms;
  for (const std::string& partie : Decouper(colonnes, ';')) noms.push_back(SupprimerParentheses(partie));
  return noms;
}

// Rebuilds last year's rows under the header of the new template, matching columns by name and not
// by position. Both files are read first, and a template without lines raises an error before
// anything is written.
void ConvertirFichier(const std::string& Modele, const std::string& Ancien, const std::string& Nouveau, bool AvecDouble) {
  const TFichierDetail modele = LireFichierDetail(Modele);
  const TFichierDetail ancien = LireFichierDetail(Ancien);
  if (modele.Lignes.empty()) throw EGestion(Format("Lecture du fichier \"%s\" impossible !", Modele));
  const std::vector<std::string> colonnesModele = NomsColonnes(modele.Lignes[0]);
  const std::vector<std::string> colonnesAncien = ancien.Lignes.empty() ? std::vector<std::string>() : NomsColonnes(ancien.Lignes[0]);
  // For each template column, the index of the old column that feeds it, or -1 when there is none.
  // Template "A;B;C" against old "C;A" gives 1, -1, 0, so the old row "5;2" becomes "2;;5".
  std::vector<int> source;
  for (const std::string& nom : colonnesModele) {
    int trouve = -1;
    for (size_t j = 0; j < colonnesAncien.size() && trouve < 0; ++j) {
      const std::string a = UpperCase(colonnesAncien[j]);
      // With AvecDouble, old columns whose name ends in "DOUBLE" are not carried over; a template
      // column of that name is left empty.
      if (AvecDouble && a.size() >= 6 && a.compare(a.size() - 6, 6, "DOUBLE") == 0) continue;
      if (a == UpperCase(nom)) trouve = static_cast<int>(j);
    }
    source.push_back(trouve);
  }
  TFichierDetail nouveau;
  // The values are copied from the old file, so its encoding is kept for the new one.
  nouveau.Encodage = ancien.Encodage;
  nouveau.Lignes.push_back(modele.Lignes[0]);
  for (size_t i = 1; i < ancien.Lignes.size(); ++i) {
    std::vector<std::string> valeurs = Decouper(ancien.Lignes[i], ';');
    // A row with fewer values than the header is padded with empty ones, since the indexes in
    // source go up to the number of old columns.
    valeurs.resize(std::max(valeurs.size(), colonnesAncien.size()));
    std::string ligne;
    for (size_t c = 0; c < source.size(); ++c) {
      if (c > 0) ligne += ";";
      if (source[c] >= 0) ligne += valeurs[static_cast<size_t>(source[c])];
    }
    nouveau.Lignes.push_back(ligne);
  }
  EcrireFichierDetail(Nouveau, nouveau);
}

}  // namespace

void ConvertirFichiersDetailMillesime(const TStringList& ListeEtats, int32_t Annee) {
  // Years before 2012 are left without any conversion.
  if (Annee < 2012) return;
  static const char* const Concernes[] = {"2072C3_DET1-1.VRE", "2072C3_DET2-1.VRE", "OGBIC04-1.VRE", "OGBNC08-1.VRE",
                                          "OGBA04-1.VRE"};
  for (const std::string& etat : ListeEtats) {
    // An entry of the list may carry more after a ";": the path is what comes before it, or the
    // whole entry when there is none.
    const std::string chemin = Trim(etat.substr(0, etat.find(';')));
    // Backslashes are turned into slashes because a path on other platforms than Windows does not
    // split on them, and the file name would be the whole path.
    const std::string l = fs::path(StringReplace(chemin, "\\", "/", rfReplaceAll)).filename().string();
    const auto concerne = std::find(std::begin(Concernes), std::end(Concernes), UpperCase(l));
    if (concerne == std::end(Concernes)) continue;
    // Relies on the order of Concernes: the entries from the third on ignore the "DOUBLE" columns.
    // A name added to the table must be put on the right side of that limit.
    const bool avecDouble = concerne - std::begin(Concernes) >= 2;
    // The four characters removed are the ".vre" just matched, in whatever case it was written.
    const std::string r = l.substr(0, l.size() - 4);
    const std::string modele =
        KELFichier::TrouverSansCasse(Joindre(Joindre(ParametrageCommun().RepEtat, std::to_string(Annee)), r + ".det"));
    // Without a template for the new year there is no header to convert to, so the old file is not
    // touched.
    if (!KELFichier::Existe(modele)) continue;
    const std::string nouveau = KELFichier::TrouverSansCasse(Joindre(RepDossierCompta(), r + "_" + std::to_string(Annee) + ".det"));
    const std::string ancien = KELFichier::TrouverSansCasse(Joindre(RepDossierCompta(), r + "_" + std::to_string(Annee - 1) + ".det"));
    // A file already made for the new year is not overwritten, so calling this again is harmless
    // to it. For 2014, OGBIC04-1_2013.det is converted to OGBIC04-1_2014.det.
    if (!KELFichier::Existe(nouveau) && KELFichier::Existe(ancien)) ConvertirFichier(modele, ancien, nouveau, avecDouble);
  }
}

// The columns are declared as the engine reports them.
void DeclarerTableTempPlaquette(const std::string& Table, const std::string& Cle) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // A table already declared keeps its declaration, so if it is remade with other columns the old
  // declaration must be removed first.
  if (temp.StructureTableExiste(Table)) return;
  // The condition is never true: the query returns no row and serves to learn the columns.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(temp, "SELECT * FROM [" + Table + "] WHERE 1 = 0");
  for (int i = 0; i < q->FieldCount(); ++i) {
    // The width is passed on for text columns and is 0 for the other types, as in
    // DeclarerTableEtatsSel.
    const TField& f = *q->Fields()[i];
    temp.AjouterStructureTable(Table, UpperCase(f.FieldName()), f.DataType() == ftString ? f.Size() : 0, f.DataType(),
                               true, false);
  }
  // Cle is declared as the primary key on the caller's word; nothing here checks that the column
  // exists or that its values are unique.
  temp.AjouterStructureIndex(Table, "PrimaryKey", "P", "C;", Cle);
}

}  // namespace kel
