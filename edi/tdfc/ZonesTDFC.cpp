// The zone writer of the tax-package states: the zones of ListeRegGen as SEQ, IND and value segments, the
// value of a zone, the composite zones, the checks of the values, the zones sent even when nil and the
// declarations of the empty states.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "edi/ControlesEDI.h"
#include "edi/HistoriqueEDI.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/partners/UtilsAssocie.h"

namespace kel {

using namespace tdfc;

namespace {

// Blank and exactly "0" both count as nothing to send, so " 0 " is not filled while "0,00" is. A
// nil amount read by ValeurZone arrives as "0", since TexteMontant gives the shortest form.
bool Rempli(const std::string& Valeur) {
  const std::string v = Trim(Valeur);
  return !v.empty() && v != "0";
}
// Used to tell a date serial number or a plain amount from free text; an empty text is refused
// before any conversion is tried.
bool EstEntier(const std::string& Texte) {
  int64_t n = 0;
  return !Texte.empty() && TryStrToInt64(Texte, n);
}
// The pairs "code=value;" of an element list, in order.
std::vector<std::pair<std::string, std::string>> Elements(const std::string& Liste) {
  std::vector<std::pair<std::string, std::string>> r;
  size_t debut = 0;
  while (debut < Liste.size()) {
    // The last pair may lack its ";": the end of the text then closes it, and the step to fin + 1
    // ends the loop.
    size_t fin = Liste.find(';', debut);
    if (fin == std::string::npos) fin = Liste.size();
    const std::string paire = Liste.substr(debut, fin - debut);
    const size_t eg = paire.find('=');
    // Only the first "=" separates, so "a=b=c" gives the value "b=c". A pair without "=" is kept
    // with an empty value, and the empty pair between two ";" is dropped: "3164=LYON;;3251=69001;"
    // gives two pairs.
    if (!paire.empty()) r.emplace_back(paire.substr(0, eg), eg == std::string::npos ? std::string() : paire.substr(eg + 1));
    debut = fin + 1;
  }
  return r;
}
// The first pair with the code wins. A missing code and a code with an empty value both return an
// empty text, so callers can't tell them apart.
std::string Element(const std::string& Liste, const std::string& Code) {
  for (const auto& [c, v] : Elements(Liste))
    if (c == Code) return v;
  return std::string();
}
// A zone amount as text: the shortest decimal form with the decimal comma.
std::string TexteMontant(double Valeur) { return CurrToStr(Currency::DepuisDouble(Valeur)); }
// The amount of a zone value; a forced zone without value counts zero.
Currency MontantZone(const std::string& Valeur, const std::string& CodeZone) {
  const std::string v = Trim(Valeur);
  // Blank is zero without complaint; anything else that doesn't read as an amount raises EGestion
  // and so ends the generation, instead of going into the error list.
  if (v.empty()) return Currency();
  Currency c;
  if (!TryStrToCurr(v, c))
    throw EGestion(Format("Erreur lors de la génération EDI-TDFC: la valeur \"%s\" de la zone %s n'est pas un nombre !", v,
                          CodeZone));
  return c;
}
// Year, month and day without separators and zero-padded, as format 102 expects: 5 March 2024
// gives "20240305".
std::string DateEDI(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%.4d%.2d%.2d", a, m, j);
}

}  // namespace

// Tells whether the state name is a root plus one closing character. EcrireZonesEtats then drops
// that character, so that "2033F1" and "2033F2" are numbered as one state "2033F", and lets the
// occurrence index carry on from zone to zone.
bool TGenerationTDFC::EtatSurRacine(const std::string& N) {
  // A name with "#" is settled here alone: the prefixes below are not tried for it.
  if (Contient(N, "#")) return Contient(N, "2035SUITE2#");
  static const char* const Debuts[] = {
      "2153",    "2154",    "2036",   "2083",   "2066",   "2039",    "2082",   "2257",   "2260",   "2904",
      "3030",    "2033F",   "2033G",  "2035F",  "2035G",  "2059F",   "2072S",  "2072C",  "2027H",  "2059G",
      "2139C",   "2139D",   "2069A",  "2069D",  "A2035F", "A2035G",  "2058IS", "N2035F", "N2035G", "CRMOGA",
      "2079ART", "2079CIOLPR"};
  for (const char* d : Debuts)
    if (Commence(N, d)) return true;
  return Commence(N, "2035SUITE2") || Commence(N, "A2035SUITE2") || Commence(N, "N2035SUITE2");
}

// Several states can share one form code, so the removal compares the TDFC field of each entry and
// not the key. One written zone is enough to take the whole form out of the nil states.
void TGenerationTDFC::RetirerEtatNeant(const std::string& CodeTDFC) {
  std::erase_if(EtatNeant, [&](const auto& e) { return e.second.TDFC == CodeTDFC; });
}

// Forms starting with DG accept any negative. For the others the answer comes from
// ZONE_TDFC_NEGATIF, read on the first call and kept as "form;zone" texts, the same shape the
// final lookup builds.
bool TGenerationTDFC::ZoneNegativeAutorisee(const std::string& CodeZone, const std::string& CodeFormulaire) {
  if (Commence(CodeFormulaire, "DG")) return true;
  if (!FNegatifsCharges) {
    // Raised before the table is looked for, so that when the table is absent the set stays empty,
    // every non-DG negative is refused and the database isn't asked again for each zone.
    FNegatifsCharges = true;
    FNegatifs.clear();
    if (KELBdd::ExisteTable("DB_C_PLAQVR", "ZONE_TDFC_NEGATIF")) {
      std::unique_ptr<TKELQuery> q =
          KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT PT_ETAT_TDFC, PT_CODE_TDFC FROM ZONE_TDFC_NEGATIF");
      for (; !q->Eof(); q->Next())
        FNegatifs.insert(q->FieldByName("PT_ETAT_TDFC").AsString() + ";" + q->FieldByName("PT_CODE_TDFC").AsString());
    }
  }
  return FNegatifs.count(CodeFormulaire + ";" + CodeZone) != 0;
}

// Zones listed here are written even when empty or zero, and so also advance the occurrence and
// line numbers in EcrireZonesEtats. Most forms are matched by their exact name, 2036 and 2258 by
// their beginning.
bool TGenerationTDFC::ZoneTransmiseSiNulle(const std::string& CodeZone, const std::string& CodeFormulaire) const {
  auto dans = [&](std::initializer_list<const char*> Zones) {
    return std::any_of(Zones.begin(), Zones.end(), [&](const char* z) { return CodeZone == z; });
  };
  const std::string& f = CodeFormulaire;
  if (f == "2031")
    return dans({"CA", "CB", "CJ", "CK", "CL", "CM", "CN", "CP", "CQ", "CR", "CV", "CW", "CX", "CY", "KC", "KG", "KM", "JK"});
  // 2036BIS begins like 2036 but must not inherit its forced zones, hence the second test.
  if (Commence(f, "2036") && !Commence(f, "2036BIS")) return dans({"BS", "BT", "BU", "CS", "CT", "CU"});
  if (f == "A2035" || f == "2035" || f == "N2035")
    return dans({"FG", "FH", "FJ", "FV", "NG", "NH", "NN", "NP", "NQ", "NR", "MG"});
  if (f == "2065" || f == "2065M")
    return dans({"AT", "AU", "BB", "BC", "HA", "JA", "LC", "LE", "LF", "LN", "LT", "LV", "LW", "LX", "AE", "BD", "BT"});
  // Depends on zone AB of the 2258, which EcrireZonesEtats reads to set the flag to 1 (filled) or
  // 2 (empty). Until AB has been met the flag is 0 and nothing is forced.
  if (Commence(f, "2258")) return FaireTest2258ChampOblig == 1 && dans({"AJ", "AK", "AL", "AX", "BU"});
  if (f == "2139")
    return dans({"BA", "BB", "BL", "BM", "BP", "BQ", "BR", "BS", "BT", "BU", "BV", "HA", "HB", "JF", "LC", "LD", "LE", "LF",
                 "LH", "MG", "MH"});
  if (f == "2143")
    return dans({"CA", "CB", "CK", "CL", "CN", "CP", "CQ", "CU", "CV", "HE", "KF", "LC", "LD", "LE", "LF", "LP", "MB", "MC"});
  if (f == "2072S1") return dans({"AK"});
  if (f == "2072C2") return dans({"AK", "AM", "AN"});
  return false;
}

// States for which EcrireEtatsNeant stays silent when they have no value and no nil declaration of
// their own. The three SUITE2 names are compared whole, so a longer name such as "2035SUITE2#" is
// still reported.
bool TGenerationTDFC::EtatSansDeclarationNeant(const std::string& Nom) {
  if (Commence(Nom, "2153") || Commence(Nom, "2154")) return true;
  for (const char* d : {"2033F", "2033G", "2035F", "2035G", "2059F", "2059G", "2139C", "2139D", "A2035F", "A2035G", "N2035F",
                        "N2035G"})
    if (Commence(Nom, d)) return true;
  return Nom == "2035SUITE2" || Nom == "A2035SUITE2" || Nom == "N2035SUITE2";
}

// Returns the value as text from one of three sources, tried in this order: the certifying firm's
// record, the row of TMP_EDI_TDFC named by RegCode, or the dossier field named by Nature. FIdx,
// FIdentite and FVisaDiffCab must be set beforehand, as EcrireZonesEtats does. An unknown column
// or a missing row raises EGestion.
std::string TGenerationTDFC::ValeurZone(const std::string& RegCode, const std::string& EtatTDFC, const std::string& Nature,
                                        const std::string& CodeZone) {
  // The certifying firm's zones when another firm than the user's certifies the dossier.
  const std::string& visa = FVisaDiffCab;
  if (!visa.empty()) {
    static const std::pair<const char*, const char*> Zones[] = {{"2065", "GA"}, {"2031", "GA"}, {"2143", "GA"},
                                                                {"2139", "FA"}, {"2035", "FB"}, {"A2035", "FB"},
                                                                {"2065M", "GA"}};
    // For these state and zone pairs the firm's record replaces the usual sources entirely: a
    // missing record, or a nature other than the three below, gives an empty value without falling
    // through.
    for (const auto& [etat, zone] : Zones)
      if (EtatTDFC == etat && CodeZone == zone) {
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
            "DB_C_COMPTA", Format("SELECT DEST_LIB, DEST_NOM_EXPERT, DEST_SIREN, DEST_NIC FROM DESTINATAIRE WHERE "
                                  "DEST_CODE = %s",
                                  Litteraux().Texte(visa)));
        if (q->Eof()) return std::string();
        if (Nature == "CAB_NOM") return q->FieldByName("DEST_LIB").AsString();
        if (Nature == "CAB_EXPERT") return q->FieldByName("DEST_NOM_EXPERT").AsString();
        if (Nature == "CAB_SIRET") return q->FieldByName("DEST_SIREN").AsString() + q->FieldByName("DEST_NIC").AsString();
        return std::string();
      }
  }
  // With a RegCode the nature is the column to read: RegCode plus nature "N-1" reads column [N-1]
  // of that row.
  std::string cle, colonne = Nature;
  if (!RegCode.empty()) {
    // "#" stands for the occurrence: with FIdx 2, "72CA8#REV36" becomes "72CA8°002REV36". With
    // FIdx 0 the key is looked up with its "#" intact.
    cle = FIdx != 0 ? Remplacer(RegCode, "#", Occ3(FIdx)) : RegCode;
  } else {
    if ((Commence(CodeZone, "AA") || Commence(CodeZone, "AG")) && Contient(Nature, Degre)) {
      // The occurrence number itself.
      const size_t premier = Commence(Nature, Degre) ? Degre.size() : 1;
      // Nature "°003" returns "003". The marker's length is taken from Degre because it may take
      // more than one byte; when the nature starts otherwise, only one byte is skipped.
      return Nature.substr(premier, 3);
    }
    const std::string nature = FIdx != 0 ? Remplacer(Nature, "#", Occ3(FIdx)) : Nature;
    // ValeurChampDossier answers with the marker Cc alone when the field is a computed one, whose
    // value has to be read from the temporary table further down.
    const std::string valeur = ValeurChampDossier(nature, FIdentite, false);
    // A plain value: an integer as an amount, anything else as a text.
    if (valeur != Cc) return EstEntier(Trim(valeur)) ? valeur : Remplacer(valeur, ";", ",");
    // A computed field is stored under "çç", state, "ù", field, and its value sits in column N.
    // Only the field has its "#" replaced; the state goes in as received.
    cle = Cc + EtatTDFC + Ugrave + nature;
    colonne = "N";
  }
  // The column name is put into the query as it stands and not as a quoted literal, so only names
  // from the known list may get through.
  if (!EstColonneValeur(colonne))
    throw EGestion(Format("Erreur lors de la génération EDI-TDFC: la nature \"%s\" de la zone %s est inconnue !", colonne,
                          CodeZone));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Temp(), Format("SELECT [%s] FROM TMP_EDI_TDFC WHERE REG_CODE = %s", colonne, Litteraux().Texte(cle)));
  // A key with no row stops the generation, whereas a row holding zero is an ordinary nil value.
  if (q->Eof()) throw EGestion(Format("Erreur lors de la génération EDI-TDFC: \"%s\" non trouvé !", cle));
  if (colonne == "TEXTE") return Remplacer(q->FieldByName("TEXTE").AsString(), ";", ",");
  return TexteMontant(q->FieldByName(colonne).AsFloat());
}

// Makes the completeness text of a composite zone readable for the error list: element codes
// become labels, and the (O) and (M) marks become either a loud message or nothing.
std::string TGenerationTDFC::LibellerElementsEDI(const std::string& Texte) {
  // Replacement goes down the table in order, so a code must stand after the longer codes that
  // begin with it. With "3036" ahead of "3036Q", a first name would be labelled "Raison sociale
  // Q".
  static const std::pair<const char*, const char*> Noms[] = {
      {"6060", "Quantité "},         {"6411", "Unité de mesure "}, {"3039SN", "Numéro de SIREN "}, {"3039NIC", "NIC "},
      {"3039SPI", "Numéro SPI "},    {"3039S", "Numéro de SIRET "}, {"3039", "Identifiant "},      {"3036Q", "Prénom "},
      {"3036T", "Suite 2 RS "},      {"3036B", "Suite 1 RS "},     {"3036", "Raison sociale "},    {"3042T", "Hameau "},
      {"3042B", "Complément "},      {"3042", "Num et nom voie "}, {"3164", "Ville "},             {"3251", "Code postal "},
      {"3207", "Code pays "},        {"4440C", "Texte ligne 5 "},  {"4440Q", "Texte ligne 4 "},    {"4440T", "Texte ligne 3 "},
      {"4440B", "Texte ligne 2 "},   {"4440", "Texte ligne 1 "}};
  std::string r = Texte;
  for (const auto& [code, nom] : Noms) r = Remplacer(r, code, nom);
  r = Remplacer(r, "()", "");
  r = Remplacer(r, "(O) = \"\"", " = \"!!! ZONE DETAIL OBLIGATOIRE NON RENSEIGNEE !!!\"");
  r = Remplacer(r, "(M) = \"\"", " = \"!!! ZONE MAITRE OBLIGATOIRE NON RENSEIGNEE !!!\"");
  r = Remplacer(r, "(O)", "");
  return Remplacer(r, "(M)", "");
}

// Range check for the short date formats: a year (602), a number of years (801), a number of
// months (802). Problems are only recorded, and the caller still writes the value.
void TGenerationTDFC::ControlerValeurDate(const std::string& Valeur, const std::string& FormatDate) {
  // These two hold complete dates or periods, which are not a single number and would fail the
  // numeric test below.
  if (FormatDate == "102" || FormatDate == "718") return;
  int32_t n = 0;
  if (!TryStrToInt(Trim(Valeur), n)) {
    AjouterErreurEDI(Valeur, "La valeur saisie doit être numérique !", tmErreur);
    return;
  }
  if (FormatDate == "602" && (n < 0 || n > 9999))
    AjouterErreurEDI(Valeur, "L'année saisie doit être comprise entre 0 et 9999 !", tmErreur);
  else if (FormatDate == "801" && (n < 0 || n > 99))
    AjouterErreurEDI(Valeur, "Le nombre d'année doit être comprise entre 00 et 99 !", tmErreur);
  else if (FormatDate == "802" && (n < 0 || n > 99))
    AjouterErreurEDI(Valeur, "Le nombre de mois doit être compris entre 00 et 99 !", tmErreur);
}

// Each identifier goes through spaces, then length, then validity, and stops at the first failure,
// so that one wrong value gives one error. A code other than the four below is accepted without a
// check.
void TGenerationTDFC::ControlerIdentifiant(const std::string& Code, const std::string& Valeur) {
  const bool blanc = Contient(Valeur, " ");
  if (Code == "3039S") {
    if (blanc) AjouterErreurEDI(Valeur, "Le numéro de SIRET comporte des espaces !", tmErreur);
    else if (Valeur.size() != 14) AjouterErreurEDI(Valeur, "Le numéro de SIRET attendu ne fait pas 14 caractères !", tmErreur);
    else if (!ControlerSIRET(Valeur)) AjouterErreurEDI(Valeur, "Le numéro de SIRET n'est pas valide !", tmErreur);
  } else if (Code == "3039SN") {
    if (blanc) AjouterErreurEDI(Valeur, "Le numéro de SIREN comporte des espaces !", tmErreur);
    else if (Valeur.size() != 9) AjouterErreurEDI(Valeur, "Le numéro de SIREN attendu ne fait pas 9 caractères !", tmErreur);
    else if (!ControlerSIREN(Valeur)) AjouterErreurEDI(Valeur, "Le numéro de SIREN n'est pas valide !", tmErreur);
  } else if (Code == "3039NIC") {
    // A NIC can't be verified alone: its 5 characters are appended to the 9 of the dossier's
    // SIREN, taken from SiretDossier when it is set, and the resulting 14 are tested as a SIRET.
    if (blanc) AjouterErreurEDI(Valeur, "Le NIC comporte des espaces !", tmErreur);
    else if (Valeur.size() != 5) AjouterErreurEDI(Valeur, "Le NIC attendu ne fait pas 5 caractères !", tmErreur);
    else if (!ControlerSIRET((SiretDossier.empty() ? DataModuleBDDCommun().EnregDossier().DOS_SIREN
                                                   : SiretDossier.substr(0, 9)) + Valeur))
      AjouterErreurEDI(Valeur, "Le NIC n'est pas valide !", tmErreur);
  } else if (Code == "3039SPI") {
    if (blanc) AjouterErreurEDI(Valeur, "Le SPI comporte des espaces !", tmErreur);
    else if (Valeur.size() != 13) AjouterErreurEDI(Valeur, "Le SPI attendu ne fait pas 13 caractères !", tmErreur);
    else if (!TUtilsAssocie::TesterSPI(Valeur)) AjouterErreurEDI(Valeur, "Le SPI n'est pas valide !", tmErreur);
  }
}

// Gathers the rows of ListePARAM for this state and zone into one "code=value;" list, which
// GenererSegmentValeur then passes to the segment writers. On the way it checks that the mandatory
// elements are there and that the identifiers are valid. An empty result means the zone has
// nothing to send.
std::string TGenerationTDFC::ConstruireElementsComposites(const std::string& Etat, const std::string& CodeZone) {
  std::string liste, completude, pays;
  bool maitreExiste = false, maitreVide = false, detailRempli = false, detailManquant = false;
  std::vector<std::pair<std::string, std::string>> identifiants;
  std::string balise;
  for (const TLigneParametreTDFC& r : ListePARAM) {
    if (r.Etat != Etat || r.Code != CodeZone) continue;
    const size_t pv = r.Param.find(';');
    // "NAD;3036" gives the segment NAD and the element 3036. The segment of the last matching row
    // is the one used after the loop.
    balise = r.Param.substr(0, pv);
    std::string code = pv == std::string::npos ? std::string() : r.Param.substr(pv + 1);
    std::string reste;
    if (balise == "QTY") {
      const size_t p2 = code.find(';');
      if (p2 != std::string::npos) {
        // A quantity parameter may carry further ready-made elements: "QTY;6060;6411=DAY" with
        // value 12 gives "6060=12;6411=DAY;". The closing ";" is added when absent so that the
        // next element doesn't run into it.
        reste = code.substr(p2 + 1);
        code.resize(p2);
        if (!reste.empty() && reste.back() != ';') reste += ';';
      }
    }
    const std::string regCode = FIdx != 0 ? Remplacer(r.RegCode, "#", Occ3(FIdx)) : r.RegCode;
    const std::string nature = FIdx != 0 ? Remplacer(r.Nature, "#", Occ3(FIdx)) : r.Nature;
    RegEnCours.CodeReg = regCode.empty() ? nature : regCode;
    // The raw codes are passed because ValeurZone puts in the occurrence itself; the expanded ones
    // above serve the error context and the annex check.
    std::string valeur = ValeurZone(r.RegCode, Etat, r.Nature, CodeZone);
    if (FControleAnnexe)
      ControlerAnnexeInternationale(Etat, CodeZone, regCode, code, balise, valeur, FValeurZoneEnCours);
    // A text without an element code is the first text line. This comes after the annex check,
    // which therefore sees the code as it was configured.
    if (balise == "FTX" && code.empty()) code = "4440";
    if (Rempli(valeur)) {
      std::string ecrit = code;
      if (code == "3039S" || code == "3039SN" || code == "3039NIC" || code == "3039SPI") {
        // The four variants are all sent as element 3039. The precise code is kept aside because
        // each variant has its own length and validity rule.
        identifiants.emplace_back(code, valeur);
        ecrit = "3039";
      }
      // A date held as a serial number is turned into a date text for the list; a value that isn't
      // an integer stays as it is.
      if (balise == "DTM" && EstEntier(valeur) && !Contient(valeur, "/"))
        valeur = DateToStr(static_cast<TDateTime>(std::stoll(valeur)));
      // Kept for after the loop, because the country decides both how severe an incomplete address
      // is and whether the identifiers are checked.
      if (code == "3207") pays = valeur;
      liste += ecrit + "=" + valeur + ";" + reste;
    }
    if (!completude.empty()) completude += "\n";
    // Each row leaves its line here, empty ones included, so that the message shows the whole zone
    // and what is lacking in it.
    completude += Format("%s(%s) = \"%s\"", code, r.Controle, Rempli(valeur) ? valeur : std::string());
    // For name-and-address, identifier and quantity elements a "0" means nothing was entered. For
    // other codes "0" counts as filled in the completeness test, although Rempli has kept it out
    // of the list.
    const bool zeroVide = valeur == "0" && (Commence(code, "3042") || Commence(code, "3039") || Commence(code, "6060"));
    const bool vide = Trim(valeur).empty() || zeroVide;
    // M marks the master element, O a mandatory detail, and any other mark an optional detail that
    // matters only when it is filled.
    if (r.Controle == "M") {
      maitreExiste = true;
      maitreVide = vide;
    } else if (!vide) {
      detailRempli = true;
    } else if (r.Controle == "O") {
      detailManquant = true;
    }
  }
  // Lowered once the zone's rows have been through the annex check. EcrireZonesEtats raises it
  // again when the zone code changes, so that a zone repeated in the list isn't checked twice in a
  // row.
  FControleAnnexe = false;
  const std::string vue = Etat + ";" + std::to_string(FIdx) + ";" + CodeZone;
  // The insert stands first so that the zone is marked as examined whatever the outcome, and is
  // reported once at most per state, index and zone. Two cases are errors: a filled master with a
  // mandatory detail missing, or a filled detail with an empty master. A wholly empty zone is
  // neither.
  if (FCompositesExamines.insert(vue).second &&
      ((detailManquant && maitreExiste && !maitreVide) || (detailRempli && maitreExiste && maitreVide))) {
    const std::string texte = LibellerElementsEDI(completude);
    if (balise == "NAD") {
      // An incomplete foreign address is only a warning. An unknown country is treated as French
      // here and gives an error.
      const bool etranger = !pays.empty() && pays != "FRANCE" && pays != "FR";
      AjouterErreurEDI("La description de l'intervenant est incomplète", texte, etranger ? tmAvertissement : tmErreur);
    } else {
      AjouterErreurEDI("La zone texte est mal renseignée", texte, tmErreur);
    }
  }
  // Run after the loop because the country row may come after the identifier rows; the formats
  // tested are French ones and mean nothing for another country.
  if (CodePaysFrance(pays, 0))
    for (const auto& [code, valeur] : identifiants) ControlerIdentifiant(code, valeur);
  return liste;
}

// Appends the segment named by Balise. The caller has already counted one segment, so only the
// CCI/CAV pair adds to NbSegments here. Composite zones bring their content in Qualifiant as a
// "code=value;" list, simple ones in Valeur. Recorded errors don't hold the segment back; an
// unreadable number or an unknown tag raises EGestion.
void TGenerationTDFC::GenererSegmentValeur(const std::string& CodeZone, std::string& Sortie, int32_t& NbSegments,
                                           const std::string& Valeur, const std::string& Balise,
                                           const std::string& Qualifiant, const std::string& CodeFormulaire) {
  if (Balise == "RFF") {
    Sortie += SegmentRFF(Valeur);
  } else if (Balise == "MOA") {
    const Currency m = MontantZone(Valeur, CodeZone);
    // A negative amount outside the permitted zones is a warning only, and it is written with its
    // sign.
    if (m < Currency() && !ZoneNegativeAutorisee(CodeZone, CodeFormulaire))
      AjouterErreurEDI(KELFormater::Nombre(m, ktcMonnetaire), "Le montant de la zone est négatif !", tmAvertissement);
    Sortie += SegmentMOA(m);
  } else if (Balise == "COM") {
    Sortie += SegmentCOM(Valeur, "TE");
  } else if (Balise == "FTX") {
    Sortie += SegmentFTXListe(Qualifiant);
  } else if (Balise == "DTM") {
    // For a period Qualifiant is the element list and holds the dates, so it is checked and
    // written in place of Valeur.
    if (Commence(Qualifiant, "718")) {
      const std::string m = ControlerFormatDate(Qualifiant, "718");
      if (!m.empty()) AjouterErreurEDI(Valeur, m, tmErreur);
      Sortie += SegmentDTMListe(Qualifiant);
    } else if (Qualifiant == "602" || Qualifiant == "801" || Qualifiant == "802") {
      ControlerValeurDate(Valeur, Qualifiant);
      const std::string m = ControlerFormatDate(Valeur, Qualifiant);
      if (!m.empty()) AjouterErreurEDI(Valeur, m, tmErreur);
      Sortie += SegmentDTM("", Valeur, Qualifiant);
    } else {
      // A date serial number, or a date text.
      TDateTime d = 0;
      const std::string v = Trim(Valeur);
      // An integer is taken directly as the date serial; the comma expression assigns d and yields
      // true. Other text has to parse as a date.
      const bool lue = EstEntier(v) ? (d = static_cast<TDateTime>(std::stoll(v)), true) : TryStrToDate(v, d);
      if (!lue) {
        AjouterErreurEDI(Valeur, "La date n'est pas au bon format !", tmErreur);
        d = 0;
      } else {
        const std::string m = ControlerFormatDate(DateToStr(d), "102");
        if (!m.empty()) AjouterErreurEDI(Valeur, m, tmErreur);
      }
      // When the date couldn't be read, d is 0 and the text goes out as entered, next to the error
      // already recorded.
      Sortie += SegmentDTM("", d != 0 ? DateEDI(d) : Valeur, "102");
    }
  } else if (Balise == "CUX") {
    // The element list is used only if it holds 5402; otherwise Valeur is sent by itself with
    // qualifier 3.
    Sortie += Contient(Qualifiant, "5402=") ? SegmentCUXListe(Qualifiant) : SegmentCUX("3", Valeur);
  } else if (Balise == "QTY") {
    // Three shapes arrive here: a list with JR, a list with 6060 and perhaps its unit in 6411, or
    // a plain value without unit. JR is tested first and wins over 6060.
    std::string quantite = Valeur, unite;
    const bool liste = Contient(Qualifiant, "6060=") || Contient(Qualifiant, "JR=");
    if (liste) {
      if (Contient(Qualifiant, "JR=")) {
        quantite = Element(Qualifiant, "JR");
        // The sign of the number of days picks the unit: 12 gives JRP, zero or less gives JRN. A
        // negative number is then reported below like any other quantity.
        unite = MontantZone(quantite, CodeZone) > Currency() ? "JRP" : "JRN";
      } else {
        quantite = Element(Qualifiant, "6060");
        unite = Element(Qualifiant, "6411");
      }
    }
    const Currency q = MontantZone(quantite, CodeZone);
    if (q < Currency()) AjouterErreurEDI(Valeur, "La quantité renseignée ne peut pas être négative !", tmErreur);
    // The segment needs a number, so a forced zone without value is sent as "0".
    Sortie += SegmentQTY("", Trim(quantite).empty() ? std::string("0") : Trim(quantite), unite);
  } else if (Balise == "PCD") {
    const Currency p = MontantZone(Valeur, CodeZone);
    // The raw form counts ten-thousandths: 99999,99 × 10000 = 999999900. The limit itself is
    // accepted.
    if (p > Currency::DepuisBrut(999999900))
      AjouterErreurEDI(Valeur, "Le pourcentage renseignée ne peut pas être supérieur à 99999,99 !", tmErreur);
    Sortie += SegmentPCD("", ktc4Decimales, p);
  } else if (Balise == "NAD") {
    Sortie += SegmentNADListe(Qualifiant);
  } else if (Balise == "CCI" || Balise == "CAV") {
    if (Qualifiant == "TCO") {
      const std::string v = Trim(Valeur);
      // The length is tested as well as the digits: "075" passes, while "75", "07A" and "000" are
      // reported.
      const bool chiffres = v.size() == 3 && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!chiffres || v == "000")
        AjouterErreurEDI(Valeur,
                         "Le code INSEE de la commune n'est pas conforme (3 caractères numériques de \"001\" à \"999\") ! ",
                         tmErreur);
    }
    Sortie += SegmentCCI(Qualifiant);
    // These zones take two segments, CCI then CAV. The caller counted the first; without this line
    // the running total would be one short for each such zone.
    ++NbSegments;
    Sortie += SegmentCAV(UpperCase(Valeur), Qualifiant);
  } else if (Balise == "CPT") {
    // The account number is read from the list, since the zone's own value is only one of its
    // elements. Blank is reported apart from non-digits because an all-digits test would accept an
    // empty text.
    const std::string compte = Element(Qualifiant, "1147");
    if (Trim(compte).empty())
      AjouterErreurEDI(Valeur, "Le numéro de compte n'est pas renseigné !", tmErreur);
    else if (!std::all_of(compte.begin(), compte.end(), [](char c) { return c >= '0' && c <= '9'; }))
      AjouterErreurEDI(Valeur, Format("Le numéro de compte \"%s\" comporte des caractères autres que numériques ! ", compte),
                       tmErreur);
    Sortie += SegmentCPT("4", compte, Element(Qualifiant, "1148"), Element(Qualifiant, "1146"), Element(Qualifiant, "1146B"));
  } else {
    throw EGestion(Format("Erreur lors de la génération EDI-TDFC: le segment \"%s\" de la zone %s est inconnu !", Balise,
                          CodeZone));
  }
}

// Walks ListeRegGen in order. For each zone it settles the index FIdx, skips what is already
// written, gets the value, works out occurrence and line, has the detail files written, then
// appends SEQ, IND and the value segment. NbZones, NbSegments and Sortie are continued from what
// the caller passes. The states left without any zone are handled last.
void TGenerationTDFC::EcrireZonesEtats(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie, bool Identite,
                                       const std::string& OccurrenceForcee, bool FichiersDetail) {
  // New states, lines and occurrences are found by comparing a zone with the one written before
  // it, so the list must be in order before the loop starts.
  TrierListeRegGen();
  FaireTest2258ChampOblig = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_VISA_DIFF_CAB FROM PARAMETRE");
    // Read once here for the whole run; ValeurZone tests it for each zone.
    FVisaDiffCab = q->Eof() ? std::string() : Trim(q->FieldByName("PAR_VISA_DIFF_CAB").AsString());
  }
  // These members are shared with ValeurZone, the composite builder and the annex check. They are
  // reset so that nothing from an earlier call, such as zones already examined or annex answers,
  // affects this one.
  FIdentite = Identite;
  FCompositesExamines.clear();
  FAnnexe = {};
  FIdx = 0;
  // lig is the current line and occ the current occurrence. ligMem keeps the line while a zone
  // without line number passes, and ligCA8 the last line of 2072CA8, from which 2072SCA2 goes on.
  int32_t occ = 0, lig = 0, ligMem = 0, ligCA8 = 0;
  // The "Prec" values describe the last zone written, not the last one read: they change only at
  // the end of the loop body, so skipped zones don't disturb the numbering. zonePrec is the
  // exception and follows each zone.
  int32_t idxPrec = 0;
  std::string lignePrec, etatPrec, zonePrec;
  bool premiere = true;
  std::set<std::string> ecrites, detailsTraites;
  std::string formulaireAffiche;
  for (const auto& [cle, z] : ListeRegGen) {
    if (z.CodeTDFC != zonePrec) FControleAnnexe = true;
    zonePrec = z.CodeTDFC;
    const std::string formulaire = cle.substr(0, cle.find(';'));
    const bool diese = Contient(z.EtatTDFC, "#");
    const bool racine = !diese && EtatSurRacine(z.EtatTDFC);
    std::string etat;
    if (formulaire == "LTENG219B4") {
      etat = formulaire;
    } else if (!diese) {
      // The closing character of a root state is dropped to number its pages together. The 2069A1P
      // and 2069A1MP names are kept whole.
      etat = racine && !Commence(z.EtatTDFC, "2069A1P") && !Commence(z.EtatTDFC, "2069A1MP") && !z.EtatTDFC.empty()
                 ? z.EtatTDFC.substr(0, z.EtatTDFC.size() - 1)
                 : z.EtatTDFC;
    } else {
      // With "#", the state is what stands before it. The three names below are folded into
      // another state so that their occurrences and lines continue that state's numbering instead
      // of starting again.
      etat = z.EtatTDFC.substr(0, z.EtatTDFC.find('#'));
      if (etat == "20363") etat = "20362";
      else if (etat == "SUIVPVSUIS2") etat = "SUIVPVSUIS1";
      else if (etat == "2040TICLCF") etat = "2040TICLC";
    }
    const bool nouvelEtat = premiere || etat != etatPrec;
    if (nouvelEtat) {
      FIdx = 0;
      occ = 0;
    }
    // The occurrence index of the zone.
    bool idxSource = true;
    // The occurrence is read from the code that carries it: "72CA8°002REV36" gives index 2.
    const std::string& porteur = z.RegCode.empty() ? z.Nature : z.RegCode;
    const size_t deg = porteur.find(Degre);
    int32_t n = 0;
    if (deg != std::string::npos && TryStrToInt(porteur.substr(deg + Degre.size(), 3), n)) {
      FIdx = n;
    } else if (Commence(etat, "2258")) {
      // For the 2258 the index is the three characters after the first ";" of the list key, or 0
      // if they aren't a number.
      const size_t p1 = cle.find(';');
      FIdx = TryStrToInt(cle.substr(p1 + 1, 3), n) ? n : 0;
    } else if (etat == "2079CIOLPR") {
      const size_t tiret = z.RegCode.find('_');
      // The index is the two characters found four places after "_": in "X_ABC07" that is 07.
      FIdx = tiret != std::string::npos && TryStrToInt(z.RegCode.substr(tiret + 4, 2), n) ? n : 0;
    } else {
      idxSource = false;
      // With no index of its own, a zone of a plain state gets 0, while one of a root or "#" state
      // keeps the index of the zone before it.
      if (!racine && !diese) FIdx = 0;
    }
    // A zone code is two letters and an optional line: "AB12" gives the letters "AB" and the line
    // "12". Only the letters go into the IND segment; the line is turned into lig.
    const std::string lignePart = z.CodeTDFC.size() > 2 ? z.CodeTDFC.substr(2, 3) : std::string();
    const std::string lettres = z.CodeTDFC.substr(0, 2);
    // A line part starting with "0" is written for the first occurrence only.
    if (FIdx != 1 && z.CodeTDFC.size() > 2 && z.CodeTDFC[2] == '0') continue;
    // An index of 2 or more that was inherited and not read from this zone would repeat the zone
    // under another occurrence, so it is left out.
    if (FIdx >= 2 && !idxSource) continue;
    const std::string fi = ";" + formulaire + ";";
    // Skips a zone already sent for this form and index, one whose two letters were sent as a full
    // code, or, when RegCode has no occurrence mark, one already sent with index 0. For the 2036
    // the bare letters at index 0 also suffice.
    if (ecrites.count(z.CodeTDFC + fi + std::to_string(FIdx)) || ecrites.count(lettres + fi + std::to_string(FIdx)) ||
        (!Contient(z.RegCode, Degre) && !z.RegCode.empty() && ecrites.count(z.CodeTDFC + fi + "0")) ||
        (formulaire == "2036" && ecrites.count(lettres + fi + "0")))
      continue;

    if (formulaire != formulaireAffiche && SurTexteAttente) {
      formulaireAffiche = formulaire;
      SurTexteAttente(Format("Ecriture de l'état %s...", formulaire.c_str()));
    }
    const bool force = ZoneTransmiseSiNulle(z.CodeTDFC, formulaire);
    // Gives errors raised while the value is computed a context with the numbers reached so far;
    // it is called again below once this zone's own numbers are known.
    DefinirRegroupementEnCours(z, occ, lig);
    const std::string valeurZone = ValeurZone(z.RegCode, z.EtatTDFC, z.Nature, z.CodeTDFC);
    // The first AB met decides for the rest of the run whether the mandatory zones of the 2258 are
    // forced. The value 2 records an empty AB, so that a later one doesn't reopen the question.
    if (Commence(etat, "2258") && z.CodeTDFC == "AB" && FaireTest2258ChampOblig == 0)
      FaireTest2258ChampOblig = Trim(valeurZone).empty() ? 2 : 1;
    const size_t pv = z.Param.find(';');
    // A zone without parameter is an amount. "DTM;102" gives the segment DTM and the first element
    // "102".
    const std::string balise = z.Param.empty() ? std::string("MOA") : z.Param.substr(0, pv);
    const std::string reste = pv == std::string::npos ? std::string() : z.Param.substr(pv + 1);
    const std::string premierElement = reste.substr(0, reste.find(';'));
    const bool composite = balise == "NAD" || balise == "FTX" || balise == "CUX" || balise == "CPT" ||
                           (balise == "DTM" && Commence(premierElement, "718")) ||
                           (balise == "QTY" && (premierElement == "6060" || premierElement == "6411" || premierElement == "JR"));
    std::string qualifiant = premierElement;
    // Must be set before the composite builder runs, which hands it to the annex check as the
    // value of the whole zone.
    FValeurZoneEnCours = valeurZone;
    if (composite) qualifiant = ConstruireElementsComposites(z.EtatTDFC, z.CodeTDFC);
    const bool rempli = composite ? !qualifiant.empty() : Rempli(valeurZone);
    // Takes the line number back after a zone without line number had put lig to 0.
    if (lig == 0 && ligMem != 0) lig = ligMem;
    // Same condition as the one that decides on writing further down: a zone that isn't sent must
    // not use up an occurrence or a line.
    if (rempli || force) {
      if (z.PtSuite != "F") {
        occ = 0;
        if (lignePart.empty()) {
          ligMem = nouvelEtat ? 0 : lig;
          lig = 0;
        } else if (nouvelEtat) {
          lig = etat == "2072SCA2" ? ligCA8 + 1 : 1;
        } else if (lignePart != lignePrec || FIdx != idxPrec) {
          ++lig;
        }
      } else if (lignePart.empty()) {
        if (nouvelEtat) {
          // For the ANNEXLIB03 states the last digit of the name is the occurrence: "ANNEXLIB032"
          // starts at 2.
          occ = Commence(etat, "ANNEXLIB03") ? etat.back() - '0' : 1;
        } else if (FIdx != idxPrec && (rempli || (force && !Commence(etat, "2258")))) {
          ++occ;
        }
        lig = ligMem = 0;
      } else {
        if (nouvelEtat) {
          occ = Commence(etat, "ANNEXLIB03") ? etat.back() - '0' : (etat == "2040TICLC" ? FIdx : 1);
          lig = 1;
          ligMem = 0;
        } else if (FIdx != idxPrec && (rempli || force)) {
          // On a repeated form a new index opens the next occurrence, and its lines start again at
          // 1; within one occurrence a new line part moves to the next line.
          lig = 1;
          ++occ;
        } else if (lignePart != lignePrec) {
          ++lig;
        }
      }
      if (etat == "2072CA8") ligCA8 = lig;
    }
    // Replaces the computed occurrence, and as occ itself is overwritten the forced number is also
    // what the next zone starts from.
    if (!OccurrenceForcee.empty()) occ = StrToInt(OccurrenceForcee);
    // The state's detail files, once per state and occurrence.
    if (detailsTraites.insert(Remplacer(z.EtatTDFC, "#", Occ3(FIdx))).second) {
      DefinirZoneEnCours(z.EtatTDFC, z.LibEtat, occ, 0, "");
      // 20362# has its detail files written for the first index only, although the set above tells
      // its indexes apart.
      bool ecrire = FichiersDetail && !(z.EtatTDFC == "20362#" && FIdx != 1);
      if (ecrire && z.EtatTDFC == "2072CA8#2") {
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
            Temp(), Format("SELECT N FROM TMP_EDI_TDFC WHERE REG_CODE = %s",
                           Litteraux().Texte(Remplacer("72CA8#REV36", "#", Occ3(FIdx)))));
        // The second 2072CA8 part is written only when its REV36 amount for this occurrence exists
        // and isn't zero.
        ecrire = !q->Eof() && !q->FieldByName("N").IsNull() && q->FieldByName("N").AsFloat() != 0;
      }
      if (ecrire) {
        const char repetition = z.PtSuite.empty() ? 'N' : z.PtSuite[0];
        // Comes before the test on the zone's own value and before its SEQ, so the detail files
        // are produced even if the zone that triggers them is empty.
        GenererFichiersDetail(formulaire, z.EtatTDFC, repetition, occ, NbZones, NbSegments, Sortie);
      }
    }
    DefinirRegroupementEnCours(z, occ, lig);
    // Composite zones were checked element by element while their list was built; the others are
    // checked here, with the zone value serving as the element value.
    if (!composite)
      ControlerAnnexeInternationale(z.EtatTDFC, z.CodeTDFC, z.RegCode, qualifiant, balise, valeurZone, valeurZone);
    // Placed before the empty zones are skipped, since an empty mandatory zone is precisely what
    // must be reported. A "0" passes, as only blank counts as missing.
    if (!composite && z.PtControl == "O" && Trim(valeurZone).empty())
      AjouterErreurEDI(valeurZone, "un champ obligatoire est non-renseigné", tmErreur);
    if (!(rempli || force)) continue;

    // From here on the zone is really sent, so its form no longer counts as nil.
    RetirerEtatNeant(formulaire);
    ecrites.insert(z.CodeTDFC + fi + std::to_string(FIdx));
    // Counted before the SEQ is built because the segment carries the zone's number. Each zone
    // adds three segments, SEQ, IND and the value, or four with CCI/CAV.
    ++NbZones;
    premiere = false;
    etatPrec = etat;
    lignePrec = lignePart;
    idxPrec = FIdx;
    ++NbSegments;
    Sortie += SegmentSEQ(NbZones);
    ++NbSegments;
    // Forms whose last character is internal and must not reach the IND segment: "2066M" is sent
    // as "2066", "2031BISS" as "2031BIS".
    static const char* const SansDernier[] = {"2066M",  "2257M",   "2029HM",      "2029HF",      "2039M",      "2065BISS",
                                              "2031BISS", "2069AM", "2069RCIM",   "ANNEXLIB031", "ANNEXLIB032", "ANNEXLIB033",
                                              "2260M",  "2040TICLCF", "2079ARTM", "2069DM"};
    std::string formInd = formulaire;
    if (std::any_of(std::begin(SansDernier), std::end(SansDernier), [&](const char* c) { return formulaire == c; }))
      formInd.pop_back();
    // Several forms are announced under one common code. Only formInd changes; the duplicate test
    // and the negative-amount test keep using the original form name.
    if (Commence(formInd, "2069A1") || Commence(formInd, "2069A2") || Commence(formInd, "2069A3")) formInd = "2069A12";
    else if (formInd == "2072CA8" || formInd == "2072SCA2") formInd = "2072SA2";
    else if (formInd == "2072CA1") formInd = "2072SA1";
    else if (formInd == "2079CIOPP3") formInd = "2079CIOP";
    Sortie += SegmentIND(Millesime, occ, lig, "", formInd, UpperCase(lettres), balise);
    ++NbSegments;
    GenererSegmentValeur(z.CodeTDFC, Sortie, NbSegments, valeurZone, balise, qualifiant, formulaire);
  }
  if (!EtatNeant.empty() && !MessageBALANC) EcrireEtatsNeant(NbZones, NbSegments, Sortie, Identite);
}

// Deals with the states still in EtatNeant once the zones are written. A state with a NEANT row
// for the year is declared nil with SEQ, IND, CCI and CAV; the others only leave a message. The
// list is emptied at the end, so a second call does nothing.
void TGenerationTDFC::EcrireEtatsNeant(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie, bool Identite) {
  if (!EtatNeant.empty()) {
    std::vector<std::pair<std::string, std::string>> neants;  // state, zone
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_C_PLAQVR", Format("SELECT PT_CODE_TDFC, PT_ETAT_TDFC FROM PARAMETRE_TDFC WHERE PT_MILLESIME = %d AND "
                                "PT_NATURE = %s",
                                Millesime, Litteraux().Texte("NEANT")));
      for (; !q->Eof(); q->Next())
        neants.emplace_back(q->FieldByName("PT_ETAT_TDFC").AsString(), q->FieldByName("PT_CODE_TDFC").AsString());
    }
    std::set<std::string> traites;
    for (const auto& [nom, e] : EtatNeant) {
      // The state is searched by the key of EtatNeant, and the first matching row gives the zone
      // used in the IND segment.
      const auto neant = std::find_if(neants.begin(), neants.end(), [&](const auto& x) { return x.first == nom; });
      if (neant != neants.end()) {
        ++NbZones;
        ++NbSegments;
        Sortie += SegmentSEQ(NbZones);
        ++NbSegments;
        // A repeated form is declared at occurrence 1, a single one at 0, in line with the
        // numbering of ordinary zones.
        Sortie += SegmentIND(Millesime, e.TypeRepForm == 'F' ? 1 : 0, 0, "", e.TDFC, neant->second, "CCI");
        ++NbSegments;
        Sortie += SegmentCCI("TBX");
        ++NbSegments;
        Sortie += SegmentCAV("X", "TBX");
        // Remembers the form so that its following states give no message. Declarations themselves
        // aren't limited this way: each state with a NEANT row gets its own.
        traites.insert(e.TDFC);
        continue;
      }
      if (traites.count(e.TDFC) || EtatSansDeclarationNeant(nom)) continue;
      traites.insert(e.TDFC);
      const bool annexe = Commence(nom, "ANNEXLIB0") || Commence(nom, "CAZZ") || Commence(nom, "BIC_RMC_") ||
                          Commence(nom, "AGB_RMC");
      // Annex states are mentioned only in a run with Identite set; otherwise their absence goes
      // unreported.
      if (annexe && !Identite) continue;
      DefinirZoneEnCours(e.CodeEtat, e.LibelleEtat, 0, 0, "");
      // These three states are compulsory, so their absence is an error; for the others it is a
      // warning.
      if (e.CodeEtat == "OGBIC01" || e.CodeEtat == "OGBNC01" || e.CodeEtat == "OGBA01")
        AjouterErreurEDI("", "L’état est obligatoire, et ne comporte aucune valeur à transmettre.", tmErreur);
      else if (Commence(e.CodeEtat, "2258"))
        AjouterErreurEDI("",
                         "Au moins un état 2258 d'un des dossiers n'a pas été généré, car il ne comporte aucune valeur à "
                         "transmettre.",
                         tmAvertissement);
      else
        AjouterErreurEDI("", "L’état n’ a pas été généré, car il ne comporte aucune valeur à transmettre.", tmAvertissement);
    }
  }
  EtatNeant.clear();
}

}  // namespace kel

namespace kel {

using namespace tdfc;

// Applies the cross-checks of the 2065INT annexes, one element per call. Answers needed by later
// rules are kept in FAnnexe, so the result depends on the order of the zones: a rule sees only
// what earlier calls have stored. Problems go to the error list and nothing is returned.
void TGenerationTDFC::ControlerAnnexeInternationale(const std::string& Etat, const std::string& Zone,
                                                    const std::string& RegCode, const std::string& Element,
                                                    const std::string& Balise, const std::string& ValeurElement,
                                                    const std::string& ValeurZone) {
  if (!Parmi(Etat, {"2065INT", "2065INTF", "2065INT2"})) return;
  TReponsesAnnexe& r = FAnnexe;
  const std::string v = Trim(ValeurElement);
  const bool rempli = !v.empty();
  // A date left empty can arrive as "0", so dates need this stricter test; for texts and codes any
  // non-blank value is filled.
  const bool dateRemplie = rempli && v != "0";
  auto erreur = [&](const std::string& Message, const std::string& Valeur) { AjouterErreurEDI(Valeur, Message, tmErreur); };
  const bool details = Parmi(Element, {"3036T", "3036", "3042", "3251", "3164", "3207", "3039SN"});
  // The least an entity must give: legal form, name and country. SIREN or tax number is tested
  // apart, because one of the two is enough.
  const bool identiteMin = Parmi(Element, {"3036T", "3036", "3207"});
  const bool codesII2 = Parmi(RegCode, {"65IMM02", "65T2IMM02", "65IMM02_NIF", "65T2IMM02_NIF"});
  const bool datesII2 = Parmi(RegCode, {"65IMM02_OUV", "65T2IMM02_OUV", "65IMM02_CLO", "65T2IMM02_CLO"});
  const bool codesII3 = Parmi(RegCode, {"65T2IMM03_NIF", "65T2IMM03_EXE", "65IMM03_NIF", "65IMM03_EXE"});
  auto zone = [&](const char* Z, const char* B) { return Zone == Z && Balise == B; };

  // 1 to 3: the answers of frames II-1 to II-3.
  if (zone("AH", "CCI")) r.II1 = Trim(ValeurZone);
  if (zone("AJ", "CCI")) {
    r.II2 = Trim(ValeurZone);
    // The answer II-1 must already have been stored by zone AH when AJ comes up.
    if (r.II1 == "IN" && r.II2.empty())
      erreur("IMMG - Vous êtes dans le champ de l’article 223 VL du CGI (cadre II-1.), veuillez sélectionner un choix "
             "dans le cadre II-2.",
             ValeurElement);
  }
  if (zone("AM", "CCI")) r.II3 = Trim(ValeurZone);
  // 4: in scope, frame II-3.
  if (r.II1 == "IN" && (zone("AN", "NAD") || zone("AP", "RFF") || zone("AQ", "CCI"))) {
    if (r.II3 != "X") {
      // The SIREN is remembered because the tax number comes in a later call. With a SIREN stored,
      // a blank tax number is accepted; with both blank, the error is raised on the tax number.
      if (Element == "3039SN" && rempli) r.SirenII3 = v;
      if ((identiteMin && !rempli) || (Parmi(RegCode, {"65T2IMM03_NIF", "65IMM03_NIF"}) && !rempli && r.SirenII3.empty()))
        erreur("IMMG - Vous êtes dans le champ de l’article 223 VL du CGI (cadre II-1) et vous ne déposez pas la "
               "déclaration d’information (cadre II-3 non coché), veuillez compléter à minima les informations forme "
               "juridique, nom, pays, ainsi que siren ou nif, du cadre II-3.",
               ValeurElement);
    } else if ((details || codesII3) && rempli) {
      erreur("IMMG - Vous êtes dans le champ de l’article 223 VL du CGI (cadre II-1) et vous déposez la déclaration "
             "d’information (cadre II-3 coché), veuillez ne pas compléter les autres informations du cadre II-3.",
             ValeurElement);
    }
  }
  // 5: out of scope, frames II-2 to II-5 stay empty.
  if ((r.II1 == "OUT" || r.II1.empty()) &&
      ((Balise == "NAD" && Parmi(Zone, {"AK", "AN", "AW", "AS"})) ||
       (Balise == "CCI" && Parmi(Zone, {"AJ", "AM", "AQ", "AR", "AT"})) ||
       (Balise == "RFF" && Parmi(Zone, {"AL", "AP", "AX"})) || (Balise == "DTM" && Parmi(Zone, {"AY", "AV"}))) &&
      (((details || codesII2) && rempli) || (datesII2 && dateRemplie)))
    erreur("IMMG - Vous êtes hors du champ de l’article 223 VL du CGI (cadre II-1), veuillez ne pas compléter les "
           "informations du cadre II-2 à II.5",
           ValeurElement);
  // 6 and 7: frame II-2 by its choice.
  const bool zonesII2 = zone("AK", "NAD") || zone("AL", "RFF") || zone("AY", "DTM") || zone("AV", "DTM");
  if (zonesII2 && (r.II2 == "ULT" || r.II2 == "AUT")) {
    // Same principle as for frame II-3: a stored SIREN excuses the missing tax number.
    if (Element == "3039SN" && rempli) r.SirenII2 = v;
    if (r.II2 == "ULT") {
      if (((details || codesII2) && rempli) || (datesII2 && dateRemplie))
        erreur("IMMG - Vous êtes l’Entité Mère Ultime (EMU) (cadre II-2), veuillez ne pas compléter les autres "
               "informations de ce cadre II-2.",
               ValeurElement);
    } else if ((identiteMin && !rempli) ||
               (Parmi(RegCode, {"65IMM02_NIF", "65T2IMM02_NIF"}) && !rempli && r.SirenII2.empty()) ||
               (datesII2 && !dateRemplie)) {
      erreur("IMMG - Vous êtes une Entité constitutive autre que l’entité mère ultime (cadre II-2), veuillez compléter "
             "à minima les informations forme juridique, nom, pays, ainsi que siren ou nif, et les dates de l’exercice "
             "du cadre II-2.",
             ValeurElement);
    }
  }
  // 8: the two boxes of frame II-5.
  if (zone("AR", "CCI")) r.II5 = Trim(ValeurZone);
  if (zone("AT", "CCI") && !Trim(ValeurZone).empty() && !r.II5.empty())
    erreur("Les deux champs de sélection, d'une case à cocher, du cadre II-5. sont incompatibles, veuillez modifier la "
           "saisie",
           ValeurZone);
  // 9: the designated entity of the country-by-country return.
  if (zone("AD", "CCI") || zone("AE", "NAD") || zone("AF", "RFF")) {
    // The answer is kept, and the checks below start applying only from the call that stores "X".
    if (Parmi(RegCode, {"65DPP2", "65T2DPP2"})) r.EntiteDesignee = Trim(ValeurZone);
    if (r.EntiteDesignee == "X") {
      const std::string message =
          "CBCR - Vous êtes l’entreprise désignée au dépôt de la déclaration n° 2258 (cadre I-3), veuillez compléter à "
          "minima les informations de la société tête de groupe : forme juridique, nom, pays, ainsi que siren ou nif, du "
          "cadre I-3.";
      if (Element == "3039SN" || Parmi(RegCode, {"65PP_NIF", "65T2PP_NIF"})) {
        if (rempli) {
          // SIREN or tax number is enough, but they come in separate calls. A blank SIREN raises
          // the error at once and is put on hold; when one of the two then proves filled, the
          // pending errors are withdrawn.
          RetirerErreursZones(r.SirenEnAttente);
          r.SirenEnAttente.clear();
        } else if (Element == "3039SN") {
          erreur(message, ValeurElement);
          r.SirenEnAttente.push_back(RegCode);
        }
      } else if (identiteMin && !rempli) {
        erreur(message, ValeurElement);
      }
    }
  }
  // 10: the dossier's own SIREN is not the parent's nor the designated entity's.
  if (Element == "3039SN" && (zone("AK", "NAD") || zone("AN", "NAD")) &&
      v == Trim(DataModuleBDDCommun().EnregDossier().DOS_SIREN))
    erreur(Format(Zone == "AK" ? "IMMG - Le numéro SIREN du dossier %s ne doit pas être identique dans le cadre II-2, "
                                 "veuillez procéder à la rectification nécessaire."
                               : "IMMG - Le numéro SIREN du dossier %s ne doit pas être identique dans le cadre II-3, "
                                 "veuillez procéder à la rectification nécessaire.",
                  DataModuleBDDCommun().EnregDossier().DOS_SIREN),
           ValeurElement);
  // 11: the head of group.
  if (zone("AZ", "CCI") || zone("AB", "NAD") || zone("AC", "RFF")) {
    // The parts of the head of group are only collected here, and judged when the 65DPP box is
    // reached; a part read after it would count as missing.
    if (Element == "3036T") r.FormeTete = v;
    if (Element == "3036") r.NomTete = v;
    if (Element == "3207") r.PaysTete = v;
    if (Element == "3039SN") r.SirenTete = v;
    if (Parmi(RegCode, {"65DPP_NIF", "65T2DPP_NIF"})) r.NifTete = v;
    if (Parmi(RegCode, {"65DPP", "65T2DPP"})) {
      r.TeteGroupe = Trim(ValeurZone);
      if (r.TeteGroupe == "X") {
        const std::string message =
            "CBCR - Vous êtes la société tête de groupe (cadre I-2.), veuillez compléter à minima les informations de "
            "l’entité désignée pour le dépôt de la déclaration n°2258 : forme juridique, nom, pays, ainsi que siren ou "
            "nif, du cadre I-2.";
        // One error for each missing part, plus one if both SIREN and tax number are missing, so
        // four at most.
        for (const std::string* d : {&r.FormeTete, &r.NomTete, &r.PaysTete})
          if (d->empty()) erreur(message, ValeurElement);
        if (r.SirenTete.empty() && r.NifTete.empty()) erreur(message, ValeurElement);
      }
    }
  }
  // 12: a French country takes no tax number.
  struct TPaysNif {
    // The zones the rule covers: the first holds the entity with its country, the second its tax
    // number.
    const char* Zone1;
    const char* Zone2;
    // Either of these codes identifies the tax number the rule forbids for a French entity.
    const char* Nif1;
    const char* Nif2;
    const char* Message;
  };
  static const char* const MessageII4 =
      "IMMG - Le pays de/des l’entité(s) dans le cadre II-4 étant France, vous ne devez pas renseigner le numéro "
      "d’identification fiscale.";
  static const TPaysNif Regles[] = {
      {"AK", "AL", "65IMM02_NIF", "65T2IMM02_NIF",
       "IMMG - Le pays de l’entité mère ultime dans le cadre II-2 étant France, vous ne devez pas renseigner le numéro "
       "d’identification fiscale."},
      {"AN", "AP", "65IMM03_NIF", "65T2IMM03_NIF",
       "IMMG - Le pays de l’entité qui est désignée pour le dépôt de la déclaration d’information dans le cadre II-3 "
       "étant France, vous ne devez pas renseigner le numéro d’identification fiscale."},
      {"AW1", "AX1", "65IMM05_01NIF", "65T2IMM05_01NIF", MessageII4},
      {"AW2", "AX2", "65IMM05_02NIF", "65T2IMM05_02NIF", MessageII4},
      {"AW3", "AX3", "65IMM05_03NIF", "65T2IMM05_03NIF", MessageII4},
      {"AW4", "AX4", "65IMM05_04NIF", "65T2IMM05_04NIF", MessageII4},
      {"AW5", "AX5", "65IMM05_05NIF", "65T2IMM05_05NIF", MessageII4}};
  for (const TPaysNif& p : Regles) {
    if (Zone != p.Zone1 && Zone != p.Zone2) continue;
    // A single PaysCourant serves the whole table, so the country of an entity must be read just
    // before its own tax number. Only the code "FR" triggers the message.
    if (Element == "3207") r.PaysCourant = v;
    if ((RegCode == p.Nif1 || RegCode == p.Nif2) && rempli && r.PaysCourant == "FR") erreur(p.Message, ValeurElement);
  }
  // 13: one choice only among the four boxes of the country-by-country return.
  if (Balise == "CCI" && Parmi(Zone, {"AA", "AD", "AZ", "BA"})) {
    if (Parmi(RegCode, {"65DPP1", "65T2DPP1"})) r.DPP1 = Trim(ValeurZone);
    if (Parmi(RegCode, {"65DPP4", "65T2DPP4"})) {
      // The count is made when the 65DPP4 box is read, with the three other answers stored by
      // then. DPP1 and TeteGroupe both at "X" give 2 and so an error; no box ticked gives none.
      r.DPP4 = Trim(ValeurZone);
      int cochees = 0;
      for (const std::string* c : {&r.DPP1, &r.DPP4, &r.EntiteDesignee, &r.TeteGroupe})
        if (*c == "X") ++cochees;
      if (cochees > 1)
        erreur("CBCR - Vous ne pouvez sélectionner qu’un seul choix, pour informer de l’entreprise qui dépose la "
               "déclaration pays par pays n°2258. Veuillez décocher les choix non adéquats.",
               r.NifTete);
    }
  }
}

}  // namespace kel
