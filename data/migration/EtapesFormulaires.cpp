// The steps of the tax forms 2036 and 2072 and of the files kept beside the bases (see EtapesFormulaires.h).
#include "data/migration/EtapesFormulaires.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "booklet/FichierDetail.h"
#include "data/migration/OutilsEtapesDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELTypes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELZip.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

constexpr const char* AliasFormulaire = "DB_MAJ_D_COMPTA";
const std::string DegreFormulaire = "\xC2\xB0";

const char* const LigneDefinitionA =
    "Merci d'utiliser le bouton 2072-AN 3 - Liste Immeubles, en interaction du cerfa 2072 page 3 cadre III#(Immeuble "
    "N°I-) NUM TEXT(3);(Adresse  au 1er janvier de l'année) ADR TEXT (80);(Complément d'adresse) CPLT TEXT(50);"
    "(Code postal) CP TEXT (5);(Ville) VIL TEXT (50);(Pays) PAY TEXT (80)!@db_c_commun$edi_pays$edi_lib;(Nombre "
    "de locaux) NBL DOUBLE;(Déduction spécifique) DED TEXT (90)!@db_c_plaqvr$edi_rf5$edi_lib;(Déduction amortissement) "
    "DAM TEXT (90)!@db_c_plaqvr$edi_rf4$edi_lib;(Nature de l'immeuble - A) NATA TEXT (50)!@db_c_plaqvr$edi_rf2$edi_lib;"
    "(Nature de l'immeuble - B) NATB TEXT (50)!@db_c_plaqvr$edi_rf3$edi_lib;(Immeuble acquis au cours de "
    "l'année) VAL_IN TEXT (1)!@db_c_plaqvr$edi_tbx$edi_lib|(Récup.) TRecup2072DetailIM";
const char* const LigneDefinitionB =
    "Merci d'utiliser le bouton 2072-AN 3 - Liste Immeubles, en interaction du cerfa 2072 page 3 cadre III#(Immeuble "
    "N°I-) NUM TEXT(3);(Adresse au 1er janvier de l'année) ADR TEXT (80);(Complément d'adresse) CPLT TEXT(50);"
    "(Code postal) CP TEXT (5);(Ville) VIL TEXT (50);(Pays) PAY TEXT (80)!@db_c_commun$edi_pays$edi_lib;(Nombre "
    "de locaux) NBL DOUBLE;(Déduction spécifique) DED TEXT (90)!@db_c_plaqvr$edi_rf1$edi_lib;(Nature de l'immeuble "
    "- A) NATA TEXT (50)!@db_c_plaqvr$edi_rf2$edi_lib;(Nature de l'immeuble - B) NATB TEXT (50)!@db_c_plaqvr$edi_rf3$edi_lib;"
    "(Immeuble acquis au cours de l'année) VAL_IN TEXT (1)!@db_c_plaqvr$edi_tbx$edi_lib|(Récup.) TRecup2072DetailIM";
const char* const LigneDefinitionC =
    "Merci d'utiliser le bouton Liste Identification des investissements réalisés, dans l'interaction du "
    "cerfa 2083-M-SD#(Numéro d'ordre) NUM TEXT (3);(Numéro de l'opération) VAL_NO TEXT (10);(Forme juridique) "
    "FJ TEXT(5)!@db_c_plaqvr$edi_tfj$edi_lib;(Dénomination) DEN TEXT(25);(SIREN) SIR TEXT(9);(Adresse) VOIE "
    "TEXT(40);(Code postal) COD TEXT(5);(Commune) VIL TEXT(20);(Pays) PAY TEXT(25)!@db_c_commun$edi_pays$edi_lib;"
    "(Dispositif) DISPOSITIF TEXT (40);";
const char* const LigneDefinitionD =
    "Merci d'utiliser le bouton Liste Informations investissements réalisés, en interaction du cerfa 2083-M-SD#(Numéro "
    "d'ordre) NUM TEXT (3);(Numéro de l'opération) VAL_NO TEXT (10);(Libellé de la voie) ADR TEXT (40);(DOM "
    "ou COM) DOM TEXT(3)!@db_c_plaqvr$edi_tdo$edi_code;(Code postal) CP TEXT(5);(Commune) COM TEXT(20);(Nature "
    "de l'investissement) NAT TEXT (50)!@db_c_plaqvr$edi_tin$edi_lib;(Caractéristiques du bien ) BIEN TEXT(50);"
    "(Montant de l'investissement) -MI DOUBLE;(Montant de la base éligible) -MB DOUBLE;";
const char* const LigneDefinitionE =
    "Merci d'utiliser le bouton Liste Informations exploitation, dans l'interaction du cerfa 2083-M-SD#(Numéro "
    "d'ordre) NUM TEXT (3);(Numéro de l'opération) VAL_NO TEXT (10);(Forme juridique) FJ TEXT(5)!@db_c_plaqvr$edi_tfj$edi_lib;"
    "(Dénomination) DEN TEXT(25);(Adresse) VOIE TEXT(40);(Code postal) COD TEXT(5);(Commune) VIL TEXT(20);"
    "(Pays) PAY TEXT(25)!@db_c_commun$edi_pays$edi_lib;(N°Siren) SIR TEXT(9);(Condition d'exploitation) CE "
    "TEXT(40);(Part de l'avantage en impôt) -PA DOUBLE;(Montant des honoraires) -MH DOUBLE;";
const char* const EnteteRepartition2036 =
    "Merci d'utiliser le bouton Saisie du détail de la répartition du résultat, en interaction du cerfa 2036 "
    "#(N° Associé) NUM TEXT(3);(Dénomination) DEN TEXT(32);(Qualité) QUA TEXT(15);(SIREN) SIR TEXT(9);(Adresse) "
    "ADR TEXT(55);(Code postal) CP TEXT(5);(Ville) VIL TEXT(27);(Pays) PAY TEXT(15);(Régime fiscal) REG TEXT(3)!BIC!IS!BNC;"
    "(Nombre de parts) -NB DOUBLE;(Bénéfice) -BEN DOUBLE;(Déficit) -DEF DOUBLE; (Plus-value à long terme) "
    "-PV DOUBLE;";
const char* const EnteteDepenses2036 =
    "Merci d'utiliser le bouton Saisie du détail des dépenses, en interaction du cerfa 2036 #(Rbst exo TVA) "
    "TVA TEXT(1)!X;(N° Associé) NUM TEXT(3);(Achats) -AC DOUBLE;(Salaires) -SAL DOUBLE;(Charges sociales) "
    "-CH DOUBLE;(Taxes foncières) -TAX DOUBLE;(Taxes sur salaires) -TAS DOUBLE;(Autres impôts) -POT DOUBLE;"
    "(Loyers) -LOY DOUBLE;(Location) -LOC DOUBLE;(Entretien) -ENT DOUBLE;(Personnel) -PERS DOUBLE;(Matériel) "
    "-MAT DOUBLE;(Chauffage) -CHA DOUBLE;(Honoraires) -HON DOUBLE;(Assurances) -ASS DOUBLE;(Vehicules) -VEH "
    "DOUBLE;(Autres frais de déplacement) -DEP DOUBLE;(Frais de réception) -REC DOUBLE;(Fournitures) -FOU "
    "DOUBLE;(Frais d'actes) -ACT DOUBLE;(Cotisations) -COT DOUBLE;(Autres frais de gestion) -GES DOUBLE;(Frais "
    "financiers) -FIN DOUBLE;(Amortissements) -AMO DOUBLE;";

std::string RepertoireBaseFormulaire(const std::string& Param) {
  return std::filesystem::path(Param).parent_path().string();
}

std::string TexteFormulaire(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

bool ExisteCodeFormulaire(TKELDataBase& Base, const std::string& Condition) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE " + Condition);
  return !q->Eof();
}

std::string CodeSemblable(const std::string& Motif) { return "EC_CODE LIKE " + TexteFormulaire(Motif); }

// The old code's yearly row copied under the new code (text and amount); false when there is no old row.
bool CopierCodeFormulaire(TKELDataBase& Base, const std::string& Ancien, const std::string& Nouveau) {
  std::string lib, montant;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        Base, "SELECT EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND EC_CODE = " + TexteFormulaire(Ancien));
    if (q->Eof()) return false;
    lib = LitteralTexteOuNul(q->FieldByName("EC_LIB"));
    montant = LitteralNombreOuNul(q->FieldByName("EC_V0"));
  }
  KELBdd::ExecuterSQL(Base, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES (" +
                                TexteFormulaire(Nouveau) + ", 0, " + lib + ", " + montant + ")");
  return true;
}

// The code points From to From + N - 1 of a UTF-8 text (fewer at its end).
std::string PartieFormulaire(const std::string& Texte, size_t De, size_t N) {
  const auto avancer = [&](size_t Position, size_t Nombre) {
    for (size_t n = 0; n < Nombre && Position < Texte.size(); ++n) {
      ++Position;
      while (Position < Texte.size() && (static_cast<unsigned char>(Texte[Position]) & 0xC0) == 0x80) ++Position;
    }
    return Position;
  };
  const size_t debut = avancer(0, De);
  return Texte.substr(debut, avancer(debut, N) - debut);
}

// ---- Form 2036 ------------------------------------------------------------------------------------------

// The yearly values of the base: the text of EC_LIB and of EC_V0 by code.
class TValeurs2036 {
public:
  explicit TValeurs2036(TKELDataBase& Base) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(Base, "SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0");
    for (; !q->Eof(); q->Next())
      FValeurs[q->FieldByName("EC_CODE").AsString()] = {q->FieldByName("EC_LIB").AsString(),
                                                        q->FieldByName("EC_V0").AsString()};
  }
  std::string Texte(const std::string& Code) const {
    const auto i = FValeurs.find(Code);
    return i == FValeurs.end() ? std::string() : i->second.first;
  }
  std::string Montant(const std::string& Code) const {
    const auto i = FValeurs.find(Code);
    return i == FValeurs.end() ? std::string() : i->second.second;
  }

private:
  std::map<std::string, std::pair<std::string, std::string>> FValeurs;
};

std::string Zero2036(const std::string& Valeur) { return Valeur.empty() ? "0" : Valeur; }

// Page 0 is the first page ("S3623", "S365"), pages 1 to 6 the numbered ones.
std::string CodeRepartition2036(int Page, int Ligne, int Colonne) {
  return (Page == 0 ? std::string("S3623") : "36" + DegreFormulaire + Format("%.3d23", Page)) +
         Format("%d%d", Ligne, Colonne);
}
std::string CodeDepense2036(int Page, int Ligne, int Colonne) {
  return (Page == 0 ? std::string("S365") : "36" + DegreFormulaire + Format("%.3d5", Page)) +
         Format("%d%.2d", Ligne, Colonne);
}
// Columns 1, 2, 7 and 8 of the allocation are texts, the others amounts.
std::string ValeurRepartition2036(const TValeurs2036& Valeurs, int Page, int Ligne, int Colonne) {
  const std::string code = CodeRepartition2036(Page, Ligne, Colonne);
  return Colonne <= 2 || Colonne >= 7 ? Valeurs.Texte(code) : Valeurs.Montant(code);
}

// The detail file Nom of Repertoire written with Entete and Lignes, unless it exists.
void CreerDetail2036(const std::string& Repertoire, const std::string& Nom, const std::string& Entete,
                     const std::vector<std::string>& Lignes) {
  const std::string chemin = KELFichier::TrouverSansCasse(Repertoire + "/" + Nom);
  if (KELFichier::Existe(chemin)) return;
  TFichierDetail fichier;
  fichier.Lignes.push_back(Entete);
  fichier.Lignes.insert(fichier.Lignes.end(), Lignes.begin(), Lignes.end());
  EcrireFichierDetail(chemin, fichier);
}

// ---- Form 2072 ------------------------------------------------------------------------------------------

struct TImmeuble2072 {
  const char* Immeuble;
  const char* Colonnes;  // "column=old code", separated by blanks
};

const TImmeuble2072 Immeubles2072[] = {
    {"01",
     "R01=SCIP2013B R02=SCIP2033B R03=SCIP2043B R04=SCIP2023B D06=SCIP2123B D07=SCIP2143B "
     "D08=SCIP2127B D09=SCIP2133B D13=SCIP2063B D14=SCIP2073B D15=SCIP2193B D19=SCIP2103B "
     "D21=SCIP2113B D16=SCIP2203B D17=SCIP2207B D22=SCIP2213B D24=SCIP2243B D25=SCIP2253B "
     "D26=SCIP2263B"},
    {"02",
     "R01=SSCIP2014 R02=SSCIP2034 R03=SSCIP2044 R04=SSCIP2024 D06=SSCIP2124 D07=SSCIP2144 "
     "D08=SSCIP2128 D09=SSCIP2134 D13=SSCIP2064 D14=SSCIP2074 D15=SSCIP2194 D19=SSCIP2104 "
     "D21=SSCIP2114 D16=SSCIP2204 D17=SCIP2208 D22=SSCIP2214 D24=SSCIP2244 D25=SSCIP2254 "
     "D26=SSCIP2264"},
    {"03",
     "R01=SSCIP2015 R02=SSCIP2035 R03=SSCIP2045 R04=SSCIP2025 D06=SSCIP2125 D07=SSCIP2145 "
     "D08=SSCIP2129 D09=SSCIP2135 D13=SSCIP2065 D14=SSCIP2075 D15=SSCIP2195 D19=SSCIP2105 "
     "D21=SSCIP2115 D16=SSCIP2205 D17=SCIP2209 D22=SSCIP2215 D24=SSCIP2245 D25=SSCIP2255 "
     "D26=SSCIP2265"},
    {"04",
     "R01=SSCIP3500 R02=SSCIP3503 R03=SSCIP3504 R04=SSCIP3502 D06=SSCIP3511 D07=SSCIP3514 "
     "D08=SSCIP3512 D09=SSCIP3513 D13=SSCIP3506 D14=SSCIP3507 D15=SSCIP3519 D19=SSCIP3509 "
     "D21=SSCIP3510 D16=SSCIP3520 D17=SCIP3521 D22=SSCIP3522 D24=SSCIP3245 D25=SSCIP3525 "
     "D26=SSCIP3526"},
    {"05",
     "R01=SSCIP3001 R02=SSCIP3036 R03=SSCIP3046 R04=SSCIP3026 D06=SSCIP3126 D07=SSCIP3147 "
     "D08=SSCIP31260 D09=SSCIP3137 D13=SSCIP3066 D14=SSCIP3076 D15=SSCIP3197 D19=SSCIP3106 "
     "D21=SSCIP3116 D16=SSCIP3620 D17=SCIP3621 D22=SSCIP3217 D24=SSCIP3246 D25=SSCIP3257 "
     "D26=SSCIP3267"},
    {"06",
     "R01=SSCIP3002 R02=SSCIP3037 R03=SSCIP3047 R04=SSCIP3027 D06=SSCIP3127 D07=SSCIP3148 "
     "D08=SSCIP31270 D09=SSCIP3138 D13=SSCIP3067 D14=SSCIP3077 D15=SSCIP3198 D19=SSCIP3107 "
     "D21=SSCIP3117 D16=SSCIP3720 D17=SCIP3721 D22=SSCIP3218 D24=SSCIP3247 D25=SSCIP3258 "
     "D26=SSCIP3268"},
    {"07",
     "R01=SSCIP3011 R02=SSCIP3031 R03=SSCIP3041 R04=SSCIP3021 D06=SSCIP3121 D07=SSCIP3141 "
     "D08=SSCIP31210 D09=SSCIP3131 D13=SSCIP3061 D14=SSCIP3071 D15=SSCIP3191 D19=SSCIP3101 "
     "D21=SSCIP3091 D16=SSCIP3820 D17=SCIP3821 D22=SSCIP3211 D24=SSCIP3241 D25=SSCIP3151 "
     "D26=SSCIP3261"},
    {"08",
     "R01=SSCIP3014 R02=SSCIP3034 R03=SSCIP3044 R04=SSCIP3024 D06=SSCIP3124 D07=SSCIP3144 "
     "D08=SSCIP31240 D09=SSCIP3134 D13=SSCIP3064 D14=SSCIP3074 D15=SSCIP3194 D19=SSCIP3104 "
     "D21=SSCIP3094 D16=SSCIP3B20 D17=SCIP3B21 D22=SSCIP3214 D24=SSCIP3249 D25=SSCIP3254 "
     "D26=SSCIP3264"},
    {"09",
     "R01=SSCIP3013 R02=SSCIP3033 R03=SSCIP3043 R04=SSCIP3023 D06=SSCIP3123 D07=SSCIP3143 "
     "D08=SSCIP31230 D09=SSCIP3133 D20A=SSCI16 D13=SSCIP3063 D14=SSCIP3073 D15=SSCIP3193 "
     "D19=SSCIP3103 D16=SSCIP3A20 D17=SCIP3A21 D22=SSCIP3213 D25=SSCIP3253 D26=SSCIP3263"},
    {"10",
     "R01=SSCIP3015 R02=SSCIP3035 R03=SSCIP3045 R04=SSCIP3025 D06=SSCIP3125 D07=SSCIP3145 "
     "D08=SSCIP31250 D09=SSCIP3135 D20B=SSCI18 D13=SSCIP3065 D14=SSCIP3075 D15=SSCIP3195 "
     "D19=SSCIP3105 D16=SSCIP3C20 D17=SCIP3C21 D22=SSCIP3215 D25=SSCIP3255 D26=SSCIP3265"},
    {"11",
     "R01=SSCIP31201 R02=SSCIP31202 R03=SSCIP31203 R04=SSCIP31204 D06=SSCIP31206 "
     "D07=SSCIP31207 D08=SSCIP31208 D09=SSCIP31209 D11=SSCI10B D13=SSCIP31213 "
     "D14=SSCIP31214 D15=SSCIP31215 D22=SSCIP31221 D26=SSCIP31225"},
    {"12",
     "D06=SSCIP31012 D07=SSCIP3146 D08=SSCIP31112 D09=SSCIP3136 D12=SSCI17 D22=SSCIP3216"},
};

const char* const Familles2072[] = {"SSCIIA", "SSCIRAA", "SCI_PARTS_US_A", "SCI_PARTS_NP_A", "SCI_PARTS_A", "SCIATTA"};

struct TLigne2072 {
  std::string Code, Lib;
  int Mois = 0;
  Currency Montant;
  bool Reprise = false;
};

std::vector<TLigne2072> Lignes2072(TKELDataBase& Base, const std::string& Condition) {
  std::vector<TLigne2072> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Base, "SELECT EC_CODE, EC_LIB, EC_MOIS, EC_V0, EC_REPRISE FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND (" +
                Condition + ") ORDER BY EC_CODE");
  for (; !q->Eof(); q->Next()) {
    TLigne2072 l;
    l.Code = q->FieldByName("EC_CODE").AsString();
    l.Lib = q->FieldByName("EC_LIB").AsString();
    l.Mois = q->FieldByName("EC_MOIS").IsNull() ? 0 : q->FieldByName("EC_MOIS").AsInteger();
    if (!q->FieldByName("EC_V0").IsNull()) l.Montant = q->FieldByName("EC_V0").AsCurrency();
    l.Reprise = DrapeauEtape(q->FieldByName("EC_REPRISE"));
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// One partner of the old layout (its code Code) under the new prefix Prefixe.
void ConvertirAssocie2072(TKELDataBase& Base, const std::string& Code, const std::string& Prefixe) {
  const size_t degre = Code.find(DegreFormulaire);
  if (degre == std::string::npos) return;
  const std::string numero = PartieFormulaire(Code.substr(degre + DegreFormulaire.size()), 0, 2);
  if (numero.size() != 2 || !std::isdigit(static_cast<unsigned char>(numero[0])) ||
      !std::isdigit(static_cast<unsigned char>(numero[1])))
    return;
  std::string condition;
  for (const char* famille : Familles2072)
    condition += (condition.empty() ? "" : " OR ") + CodeSemblable(famille + DegreFormulaire + numero + "*");
  std::string numeroVoie, bt, typeVoie, voie;
  TLigne2072 ligneVoie;
  const auto copier = [&](const TLigne2072& Ligne, const std::string& Champ) {
    InsererValeurExtraComptable(Base, Prefixe + Champ, Ligne.Lib, Ligne.Mois, Ligne.Montant, Ligne.Reprise);
  };
  for (const TLigne2072& l : Lignes2072(Base, condition)) {
    const size_t d = l.Code.find(DegreFormulaire);
    const std::string famille = l.Code.substr(0, d);
    const std::string champ = Trim(PartieFormulaire(l.Code.substr(d + DegreFormulaire.size()), 2, 5));
    if (famille.rfind("SCI_PARTS", 0) == 0) {
      copier(l, "PART01");
    } else if (champ == "NOM") {
      copier(l, Prefixe.rfind("72CA21", 0) == 0 ? "NOM" : "DEN");
    } else if (champ == "TIT") {
      copier(l, "FJ");
    } else if (champ == "03" || champ == "03S") {
      copier(l, "PART01");
    } else if (champ == "CP") {
      copier(l, "CP");
      copier(l, "CODP");
    } else if (champ == "COM") {
      copier(l, "COM");
      copier(l, "COMMUNE");
    } else if (champ == "PAY") {
      copier(l, "PAY");
      copier(l, "PAYS");
    } else if (champ == "PRE" || champ == "MAR" || champ == "SIRET" || champ == "NAI" || champ == "DEP" ||
               champ == "COP" || champ == "ACQ" || champ == "CED") {
      copier(l, champ);
    } else if (champ == "NUV") {
      numeroVoie = std::to_string(l.Montant.Brut() / Currency::Echelle);
    } else if (champ == "BT") {
      bt = Trim(l.Lib);
    } else if (champ == "TYV") {
      typeVoie = Trim(l.Lib);
    } else if (champ == "LIV") {
      voie = Trim(l.Lib);
      ligneVoie = l;
    }
  }
  std::string adresse;
  for (const std::string* partie : {&numeroVoie, &bt, &typeVoie, &voie})
    if (!partie->empty()) adresse += (adresse.empty() ? "" : " ") + *partie;
  if (adresse.empty()) return;
  for (const char* champ : {"VOIE", "ADR"})
    InsererValeurExtraComptable(Base, Prefixe + champ, adresse, ligneVoie.Mois, ligneVoie.Montant, ligneVoie.Reprise);
}

// The fields of a data line counted against Attendu: a closing ";" (as every line this step writes has) ends
// the last field rather than opening one more, so that a file laid out once matches its model.
bool ChampsConformes2072(const std::string& Ligne, size_t Attendu) {
  const size_t n = static_cast<size_t>(std::count(Ligne.begin(), Ligne.end(), ';')) + 1;
  return n == Attendu || (!Ligne.empty() && Ligne.back() == ';' && n - 1 == Attendu);
}

void MettreEnFormeDetail2072(const std::string& Repertoire, const std::string& Nom) {
  const std::string chemin = KELFichier::TrouverSansCasse(Repertoire + "/" + Nom);
  if (!KELFichier::Existe(chemin)) return;
  const size_t tiret = Nom.find('-');
  const size_t souligne = Nom.find('_', tiret);
  const std::string annee = souligne == std::string::npos ? std::string() : Nom.substr(souligne + 1, 4);
  const std::string modele =
      KELFichier::TrouverSansCasse(ParametrageCommun().RepEtat + "/" + annee + "/" + Nom.substr(0, tiret) + "-1.det");
  if (!KELFichier::Existe(modele)) return;
  const TFichierDetail lu = LireFichierDetail(modele);
  TFichierDetail fichier = LireFichierDetail(chemin);
  const std::string enteteModele = lu.Lignes.empty() ? std::string() : lu.Lignes[0];
  const std::vector<std::string> codesModele = CodesColonnesDetail(enteteModele);
  const std::vector<std::string> codesFichier =
      CodesColonnesDetail(fichier.Lignes.empty() ? std::string() : fichier.Lignes[0]);
  bool enteteDiffere = codesModele.size() != codesFichier.size();
  for (const std::string& c : codesModele)
    enteteDiffere = enteteDiffere || std::find(codesFichier.begin(), codesFichier.end(), c) == codesFichier.end();
  bool donneesDifferent = false;
  if (fichier.Lignes.size() > 1 && !Trim(fichier.Lignes[1]).empty()) {
    const bool selonFichier = ChampsConformes2072(fichier.Lignes[1], codesFichier.size());
    donneesDifferent = !ChampsConformes2072(fichier.Lignes[1], codesModele.size());
    if (donneesDifferent && !selonFichier)
      throw EGestion(Format("Le fichier \"%s\" comporte trop de différence pour être mis à jour !", chemin));
    // Data that count as many fields as the model are copied as they are, even under a header that differs:
    // laid out again by the file's own codes, the values of a column the model names otherwise would be lost.
  }
  if (!enteteDiffere && !donneesDifferent) return;
  if (fichier.Lignes.empty()) fichier.Lignes.emplace_back();
  if (enteteDiffere) fichier.Lignes[0] = enteteModele;
  if (donneesDifferent) {
    for (size_t i = 1; i < fichier.Lignes.size(); ++i) {
      const std::string& ligne = fichier.Lignes[i];
      std::map<std::string, std::string> valeurs;
      size_t debut = 0;
      for (const std::string& code : codesFichier) {
        if (debut > ligne.size()) break;
        const size_t fin = ligne.find(';', debut);
        valeurs.emplace(code, ligne.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
        debut = fin == std::string::npos ? ligne.size() + 1 : fin + 1;
      }
      std::string nouvelle;
      for (const std::string& code : codesModele) nouvelle += valeurs[code] + ";";
      fichier.Lignes[i] = nouvelle;
    }
  }
  EcrireFichierDetail(chemin, fichier);
}

}  // namespace

void InsererValeurExtraComptable(TKELDataBase& Base, const std::string& Code, const std::string& Texte, int Mois,
                                 Currency Montant, bool Reprise) {
  if (Texte.empty() && Montant.Brut() == 0) return;
  if (ExisteCodeFormulaire(Base, "EC_MOIS = 0 AND EC_CODE = " + TexteFormulaire(Code))) return;
  KELBdd::ExecuterSQL(Base, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_LIB, EC_MOIS, EC_REPRISE, EC_V0) VALUES (" +
                                TexteFormulaire(Code) + ", " + TexteFormulaire(Texte) + ", " + std::to_string(Mois) +
                                ", " + KELValSQLJet::Instance().Booleen(Reprise) + ", " +
                                KELValSQL::Monnaie(Montant) + ")");
}

// ---- Form 2036 ------------------------------------------------------------------------------------------

void TMaj2036DET::Executer() {
  TBaseEtapeDossier etape(AliasFormulaire);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  const TValeurs2036 v(etape.Base);
  const std::string repertoire = RepertoireBaseFormulaire(Param);
  // Each file opens on line 1 of the first numbered page only.
  bool ouvrir = false;
  for (int k = 1; k <= 8; ++k) ouvrir = ouvrir || !ValeurRepartition2036(v, 1, 1, k).empty();
  if (ouvrir) {
    std::vector<std::string> lignes;
    for (int p = 0; p <= 6; ++p)
      for (int j = 1; j <= 8; ++j) {
        std::string c[9];
        bool vide = true;
        for (int k = 1; k <= 8; ++k) {
          c[k] = ValeurRepartition2036(v, p, j, k);
          vide = vide && c[k].empty();
        }
        if (vide) continue;
        lignes.push_back(std::to_string(j + 8 * p) + ";" + c[1] + ";" + c[7] + ";;" + c[8] + ";;;;" + c[2] + ";" +
                         Zero2036(c[3]) + ";" + Zero2036(c[4]) + ";" + Zero2036(c[5]) + ";" + Zero2036(c[6]));
      }
    CreerDetail2036(repertoire, "20362_DET2-1_2010.det", EnteteRepartition2036, lignes);
  }
  ouvrir = false;
  for (int k = 1; k <= 23; ++k) ouvrir = ouvrir || !v.Montant(CodeDepense2036(1, 1, k)).empty();
  if (ouvrir) {
    std::vector<std::string> lignes;
    for (int p = 0; p <= 6; ++p)
      for (int j = 1; j <= 8; ++j) {
        std::string ligne = ";" + std::to_string(j + 8 * p);
        bool vide = true;
        for (int k = 1; k <= 23; ++k) {
          const std::string montant = v.Montant(CodeDepense2036(p, j, k));
          vide = vide && montant.empty();
          ligne += ";" + Zero2036(montant);
        }
        if (!vide) lignes.push_back(ligne);
      }
    CreerDetail2036(repertoire, "20363_DET1-1_2010.det", EnteteDepenses2036, lignes);
  }
}

void TMajRecup2036_2012::Executer() {
  TBaseEtapeDossier etape(AliasFormulaire);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  TKELDataBase& base = etape.Base;
  const std::string n36 = "36" + DegreFormulaire;
  if ((ExisteCodeFormulaire(base, CodeSemblable("3623*")) || ExisteCodeFormulaire(base, CodeSemblable("S3623*"))) &&
      !ExisteCodeFormulaire(base, CodeSemblable(n36 + "0123*"))) {
    KELBdd::ExecuterSQL(base, "DELETE FROM EXTRA_COMPTABLE WHERE " + CodeSemblable(n36 + "??23*") + " OR " +
                                  CodeSemblable(n36 + "??N?") + " OR " + CodeSemblable(n36 + "??5*") +
                                  " OR EC_CODE IN (" + TexteFormulaire(n36 + "01241") + ", " +
                                  TexteFormulaire(n36 + "01242") + ", \"365NBPAGE\")");
    static const std::pair<const char*, const char*> Colonnes[] = {
        {"S3623", "1"}, {"3623", "9"},  {"3623", "10"}, {"S3623", "7"}, {"S3623", "8"}, {"3623", "11"},
        {"3623", "12"}, {"S3623", "2"}, {"S3623", "3"}, {"S3623", "4"}, {"S3623", "5"}, {"S3623", "6"}};
    bool copie = false;
    for (int j = 1; j <= 8; ++j) {
      const std::string sj = std::to_string(j);
      if (CopierCodeFormulaire(base, "3623" + sj + "13", n36 + "0123" + sj + "13")) {
        copie = true;
        KELBdd::ExecuterSQL(base, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES (" +
                                      TexteFormulaire(n36 + "01N" + sj) + ", 0, " + TexteFormulaire(sj) + ")");
      }
      for (const auto& [prefixe, colonne] : Colonnes)
        copie = CopierCodeFormulaire(base, prefixe + sj + colonne, n36 + "0123" + sj + colonne) || copie;
    }
    copie = CopierCodeFormulaire(base, "36241", n36 + "01241") || copie;
    copie = CopierCodeFormulaire(base, "36242", n36 + "01242") || copie;
    for (int j = 1; j <= 8; ++j)
      for (int nn = 1; nn <= 23; ++nn)
        copie = CopierCodeFormulaire(base, Format("S365%d%.2d", j, nn), n36 + Format("015%d%.2d", j, nn)) || copie;
    if (copie)
      KELBdd::ExecuterSQL(base, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES (\"365NBPAGE\", 0, 1)");
  }
  if (ExisteCodeFormulaire(base, CodeSemblable("S3622*")) && !ExisteCodeFormulaire(base, CodeSemblable(n36 + "0122*"))) {
    for (const char x : std::string("123456789ABCD"))
      for (int j = 1; j <= 8; ++j) CopierCodeFormulaire(base, Format("S3622%c%d", x, j), n36 + Format("0122%c%d", x, j));
    for (const std::string ancien : {"S3622E61", "S3622E62"}) {
      std::string montant = "0";
      {
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
            base, "SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND EC_CODE = " + TexteFormulaire(ancien));
        if (!q->Eof() && !q->FieldByName("EC_V0").IsNull()) montant = LitteralNombreOuNul(q->FieldByName("EC_V0"));
      }
      KELBdd::ExecuterSQL(base, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES (" +
                                    TexteFormulaire(ancien.substr(1, 2) + DegreFormulaire + "01" + ancien.substr(3, 5)) +
                                    ", 0, " + montant + ")");
    }
    KELBdd::ExecuterSQL(base, "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE IN (\"S3622E61\", \"S3622E62\")");
  }
}

// ---- Form 2072 ------------------------------------------------------------------------------------------

void TMajRecup2072_2011::Executer() {
  TBaseEtapeDossier etape(AliasFormulaire);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  TKELDataBase& base = etape.Base;
  if (ExisteCodeFormulaire(base, CodeSemblable("72CA21" + DegreFormulaire + "*"))) return;
  // Each row read is one more partner, numbered from 1 for each kind, even when it cannot be converted.
  const auto associes = [&](std::initializer_list<std::string> Motifs, const std::string& Prefixe) {
    std::string condition;
    for (const std::string& m : Motifs) condition += (condition.empty() ? "" : " OR ") + CodeSemblable(m);
    int numero = 0;
    for (const TLigne2072& l : Lignes2072(base, "EC_V0 <> 0 AND (" + condition + ")"))
      ConvertirAssocie2072(base, l.Code, Prefixe + Format("%.2d", ++numero));
  };
  associes({"SSCIIA" + DegreFormulaire + "*03", "SCI_PARTS_US_A" + DegreFormulaire + "*",
            "SCI_PARTS_NP_A" + DegreFormulaire + "*"},
           "72CA21" + DegreFormulaire);
  associes({"SSCIIA" + DegreFormulaire + "*03S", "SCI_PARTS_A" + DegreFormulaire + "*BA"}, "72CA81" + DegreFormulaire);
  for (const TImmeuble2072& immeuble : Immeubles2072) {
    const std::string colonnes = immeuble.Colonnes;
    for (size_t debut = 0; debut < colonnes.size();) {
      size_t fin = colonnes.find(' ', debut);
      if (fin == std::string::npos) fin = colonnes.size();
      const std::string paire = colonnes.substr(debut, fin - debut);
      debut = fin + 1;
      const size_t egal = paire.find('=');
      const std::vector<TLigne2072> anciennes = Lignes2072(base, "EC_CODE = " + TexteFormulaire(paire.substr(egal + 1)));
      if (anciennes.empty()) continue;
      const TLigne2072& a = anciennes.front();
      InsererValeurExtraComptable(base, "72CA1" + DegreFormulaire + immeuble.Immeuble + paire.substr(0, egal), a.Lib,
                                  0, a.Montant, a.Reprise);
    }
  }
}

void TMajRFSCI::Executer() {
  std::string cabinet, dossier;
  ExtraireCabinetDossier(Param, cabinet, dossier);
  const std::string ligneDossier =
      " WHERE CAB_CODE = " + TexteFormulaire(cabinet) + " AND DOS_CODE = " + TexteFormulaire(dossier);
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT PR_CODE FROM DOSSIER" + ligneDossier);
    if (q->Eof() || Trim(q->FieldByName("PR_CODE").AsString()) != "SCI") return;
  }
  TBaseEtapeDossier etape(AliasFormulaire);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  const bool reel = ExisteCodeFormulaire(etape.Base, "EC_CODE = \"72CA2172C\" AND EC_LIB = \"X\"") ||
                    ExisteCodeFormulaire(etape.Base, CodeSemblable("72CA81" + DegreFormulaire + "*"));
  KELBdd::ExecuterSQL("DB_C_COMMUN",
                      std::string("UPDATE DOSSIER SET DOS_REG_FISC = ") + (reel ? "\"RN\"" : "\"RS\"") + ligneDossier);
}

void TMaj2072DET::Executer() {
  const std::string repertoire = RepertoireBaseFormulaire(Param);
  for (const char* nom :
       {"2072C4_DET2-1_2011.det", "2072C4_DET1-1_2011.det", "2072S3_DET1-1_2011.det", "2072S3_DET2-1_2011.det"})
    MettreEnFormeDetail2072(repertoire, nom);
}

// ---- Definition lines, archive and menus ------------------------------------------------------------------

void TMajChangeNomChamp2072C3_DET::Executer() {
  const std::string repertoire = RepertoireBaseFormulaire(Param);
  const std::pair<const char*, const char*> Lignes[] = {{"2072C3", LigneDefinitionA}, {"2072S3", LigneDefinitionB}};
  for (const auto& [prefixe, ligne] : Lignes)
    for (int annee = 2016; annee <= 2018; ++annee)
      RemplacerEnteteDetail(repertoire, Format("%s_DET1-1_%d.det", prefixe, annee), ligne);
}

void TMajGestionMotsReserves_DET::Executer() {
  const std::string repertoire = RepertoireBaseFormulaire(Param);
  const std::pair<const char*, const char*> Lignes[] = {
      {"2083M3_DET1-1", LigneDefinitionC}, {"2083M4_DET1-1", LigneDefinitionD}, {"2083M5_DET1-1", LigneDefinitionE}};
  for (const auto& [prefixe, ligne] : Lignes)
    for (int annee = 2016; annee <= 2019; ++annee)
      RemplacerEnteteDetail(repertoire, Format("%s_%d.det", prefixe, annee), ligne);
}

void TMaj2033B_DET2_1::Executer() {
  const std::string repertoire = RepertoireBaseFormulaire(Param);
  for (int annee = 2018; annee <= 2020; ++annee) {
    const std::string chemin = KELFichier::TrouverSansCasse(repertoire + Format("/2033B_DET2-1_%d.det", annee));
    if (!KELFichier::Existe(chemin)) continue;
    TFichierDetail fichier = LireFichierDetail(chemin);
    std::erase_if(fichier.Lignes, [](const std::string& Ligne) {
      return Ligne.substr(0, Ligne.find(';')) == "AUT-Réintégrations diverses";
    });
    EcrireFichierDetail(chemin, fichier);
  }
}

void TMajSauvegarderAOK::Executer() {
  const std::string copie = std::filesystem::path(Param).replace_extension(".AOK").string();
  const std::string archive = std::filesystem::path(Param).replace_extension(".SAVKEL").string();
  if (!KELFichier::Existe(copie) || KELFichier::Existe(archive)) return;
  // An exclusion list, even empty, keeps the copy's folder in the entry's name.
  const TStringList aucuneExclusion;
  KELZip::ArchiverFichiers(archive, TStringList{copie}, nullptr, &aucuneExclusion, true);
}

void TMajMenuComplementaire::Executer() {
  for (const char* nom : {"complementcompta.kel", "ComplementPaie.kel"}) {
    const std::string commun = ParametrageCommun().RepCommun + "/" + nom;
    if (KELFichier::Existe(KELFichier::TrouverSansCasse(commun))) continue;
    const std::string programme = KELFichier::TrouverSansCasse(ParametrageCommun().RepProgramme + "/" + nom);
    std::error_code ec;
    std::filesystem::rename(programme, commun, ec);
    // Across volumes (the commons on a server share) a rename cannot move the file: it is copied, and taken
    // away from the programs folder only once the copy is whole.
    if (!ec || !std::filesystem::is_regular_file(programme, ec)) continue;
    if (std::filesystem::copy_file(programme, commun, ec))
      std::filesystem::remove(programme, ec);
    else
      std::filesystem::remove(commun, ec);
  }
}

}  // namespace kel
