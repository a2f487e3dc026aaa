// The box lists of the VAT return forms, their labels, the former CA3 codes, and the paid-leave instalment
// label (see LignesCerfaTVA.h).
#include "vat/common/LignesCerfaTVA.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/log/EGestion.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

// One role's list per form: nullptr leaves the caller's text unchanged, "" empties it.
struct TListeCerfa {
  // Every list function fills this struct by position, in the order CA3, CA12, CA12A. Swapping two
  // fields would still compile and would hand one form the boxes of another.
  const char* CA3;
  const char* CA12;
  const char* CA12A;
};

// Picks the entry for one form and copies it into Lignes, replacing the old text rather than
// adding to it. When the form is none of the three handled here, Lignes keeps what the caller had
// in it.
void Appliquer(const TListeCerfa& Liste, TTypeTVA Type, std::string& Lignes) {
  // ttvaNull stands for the form of the current file, so it is resolved before the switch. The
  // functions without a type parameter pass it every time.
  if (Type == TTypeTVA::ttvaNull) Type = TypeTVADossier();
  const char* valeur = nullptr;
  switch (Type) {
    case TTypeTVA::ttvaCA3: valeur = Liste.CA3; break;
    case TTypeTVA::ttvaCA12: valeur = Liste.CA12; break;
    case TTypeTVA::ttvaCA12A: valeur = Liste.CA12A; break;
    default: return;
  }
  // The null test separates "no list for this form" from an empty list. It also keeps a null
  // pointer out of the std::string assignment, which would be undefined behaviour.
  if (valeur != nullptr) Lignes = valeur;
}

// These codes are disjoint from the CA3 operation boxes, which run from 01 to 7B and from A1 to
// F9. The CA12 and CA12A lists do overlap: 05 is both an operation box and a gross VAT box there.
constexpr const char* BruteCA3 = "08;8A;09;9B;9C;10;11;12;13;14;15;P1;P2;I1;I2;I3;I4;I5;I6;T1;T2;TC;T3;T4;T5;T6;T7";

// Adjacent literals are joined with nothing between them, so each piece but the last must end with
// a semicolon. Without the one after 65, the next piece would give the single code 6565A7. The
// last code takes none, since ReferenceDansListe adds the outer separators itself.
const char* const AnnexeCA3 =
    "47;48;49;50;51;52;53;54;55;56;56A;56B;57;58;58A;58B;59;59Z3;60;60Z3;60AZ3;60BZ3;61;61B;62;62B;63;63B;64;64A;65;"
    "65A7;65L;66;66A;68;69;71;72;74;75;76C;77C;78;79;80;81;82;83;84A;84B;85;86;87;88;89;90;90A;"
    "91A;92A;93A;94A;95;96;97;98;98A;99;100;101;101AB;101B;102;102A;102B;103;103A;103B;104;105;106;107;107A;107D;108;"
    "109;110A;111A;112A;113A;114;115A;116A;"
    "117;117B;118;118AT;118B;119;119B;120;121;122A2;122B2;122C2;122D2;122E2;"
    "122F2;122G2;122H2;122I2;122J2;123;124;125;126;128;129;131A7;130A2;130B2;130C2;130D2;130E2;130F2;130G2;130H2;"
    "130I2;130J2;130K2;130L2;130M2;130N2;130T;131E;132E;133E;140";
// 4B and 4D also stand in the CA12 list of LignesCerfaOperations, so finding a code here does not
// by itself rule out an operation box.
const char* const AnnexeCA12 =
    "36;37;38;38A;38B;39;40;41;42;43;43A2;43B2;43B;44;44C;44D;45;45C;46;47;4A;4B;4C;4D;4E;4F;4G;4H;4I;4J;4K;4LC;4M;"
    "4N;4BIS1;60A;60B;60;61;62;63;64;65;66;66A;4O;4P;4Q;4R;4S;4T;67A;68A;69A;"
    "70A;70AT;70B;70C;70D;71;71B;72;73;73A;74;75;76;76A1;76B;77;77A;77B;78;78A;78B;79;80;80A;81;82;83;85;87;88;89;"
    "90;92;93;94;98";
const char* const AnnexeCA12A =
    "31;32;33;34;35;35B;35C;35D;35E;35F;35G;35H;50;50A;50B;51;52;53;54;55;56;56A;57A;58A;59A;60A;60B;60B4;60C;60D;61;"
    "62;63;64;65;65A;66;67;68";

// 622A, 622C .. 622R, 623A, 623C .. 623T, ... (never the letter B), then the totals of the annex.
std::string NegativesAdmisesCA3() {
  // Each root gives its A code, then C up to and including its last letter: 622 yields 622A and
  // 622C to 622R, 17 codes, while 623 runs to T and yields 19.
  std::string liste;
  for (const auto& [racine, derniere] : {std::pair{"622", 'R'}, {"623", 'T'}, {"625", 'R'}, {"626", 'T'},
                                        std::pair{"628", 'R'}, {"629", 'T'}}) {
    liste += std::string(racine) + "A;";
    for (char c = 'C'; c <= derniere; ++c) liste += std::string(racine) + c + ";";
  }
  // The loop leaves a trailing semicolon, so the totals can be appended directly. They end without
  // one, like the other lists.
  return liste + "621TP;622TP;623TP;62TP;62RG;62T;62R;62M;62;62MT";
}

// Former code first, new code second. No new code is also a former one, so converting a line twice
// gives the same result as converting it once.
const TModifRefCa3 ConversionsCA3[] = {{"01", "A1"}, {"02", "A2"}, {"2A", "A3"}, {"2D", "B1"}, {"03", "B2"}, {"3A", "B3"},
                                       {"3B", "B4"}, {"3C", "B5"}, {"04", "E1"}, {"05", "E2"}, {"5A", "E3"}, {"06", "F2"},
                                       {"6A", "F3"}, {"6B", "F4"}, {"07", "F6"}, {"7A", "F7"}, {"7B", "F8"}};

// The text before the first hyphen is the key that LibelleLigneCerfa compares, so a new label must
// start with its code, then a hyphen. Only the new codes appear here: a former code such as 01
// must go through ConvertirLigneCA3, which gives A1, before its label can be found.
const char* const LibellesCA3Collectee[] = {
    "A1 - Ventes, prestations de services",
    "A2 - Autres opérations imposables",
    "A3 - Achats de prestations de services intracommunautaires",
    "A4 - Importations (autres que les produits pétroliers)",
    "A5 - Sorties de régime fiscal suspensif (autres que les produits pétroliers)",
    "B1 - Mise à la consommation de produits pétroliers",
    "B2 - Acquisitions intracommunautaires",
    "B3 - Livraisons d'électricité, de gaz naturel, de chaleur ou de froid imposables en France",
    "B4 - Achats de biens ou de prestations de services réalisés auprès d'un assujetti non établi en France",
    "B5 - Régularisations",
    "E1 - Exportations hors UE",
    "E2 - Autres opérations non imposables",
    "E3 - Ventes à distance taxables dans un autre Etat membre au profit des personnes non assujetties",
    "E4 - Importations (autres que les produits pétroliers)",
    "E5 - Sorties de régime fiscal suspensif (autres que les produits pétroliers)",
    "E6 - Importations placées sous régime fiscal suspensif (autres que les produits pétroliers)",
    "F1 - Acquisitions intracommunautaires",
    "F2 - Livraisons intracommunautaires à destination d’une personne assujettie",
    "F3 - Livraisons d'électricité, de gaz naturel, de chaleur ou de froid non imposables en France",
    "F4 - Mises à la consommation de produits pétroliers",
    "F5 - Importations de produits pétroliers placées sous régime fiscal suspensif",
    "F6 - Achats en franchise",
    "F7 - Ventes de biens ou prestations de services réalisées par un assujetti non établi en France",
    "F8 - Régularisations",
    "F9 - Opérations internes (Groupe TVA assujetti unique)"};
// Box 22, the earlier credit, is in the deductible list of LignesCerfaTVADeductible but has no
// label here, so looking it up gives an empty string.
const char* const LibellesCA3Deductible[] = {"19 - Biens constituant des immobilisations", "20 - Autres biens et services",
                                             "21 - Autre TVA à déduire"};
const char* const LibellesCA12Collectee[] = {
    "01 - Achats en franchise",
    "02 - Exportations hors CE",
    "03 - Autres opérations non imposables",
    "3A - Ventes à distance taxables dans un autre Etat membre au profit de personnes non assujetties",
    "3B - Mises à la consommation de produits pétroliers",
    "04 - Livraisons intracommunautaires à destination d'une personne assujettie",
    "4B - Ventes de biens ou prestations de services...",
    "4D - Livraisons de gaz naturel ou d'électricité non imposable",
    "05 - Taux normal 19,6%",
    "5A - Taux normal 20%",
    "5B - Taux normal 20% sur les produits pétroliers",
    "06 - Taux réduit 5,5%",
    "6B - Taux réduit 7%",
    "6C - Taux réduit 10%",
    "07 - Taux normal 8,5%",
    "08 - Taux réduit 2,1%",
    "8B - Autres",
    "09 - Opérations imposables à un taux particulier",
    "9A - Taux réduit 13% sur les produits pétroliers",
    "10 - Anciens taux",
    "AA - Livraisons de gaz naturel ou d'électricité imposable",
    "AB - Achats de biens ou de prestations de services...",
    "AC - Achats de prestations de services intracommunautaires",
    "11 - Cessions d'immobilisations",
    "12 - Livraisons à soi-même",
    "13 - Autres opérations imposables",
    "14 - Acquisitions intracommunautaires"};
// Only three of the six boxes from 20 to 25 have a label; 22, 24 and 25 give an empty string.
const char* const LibellesCA12Deductible[] = {"20 - Déductions sur factures", "21 - Déductions forfaitaires",
                                              "23 - TVA déductible sur immobilisations"};
const char* const LibellesCA12ACollectee[] = {
    "00 - Achats en franchise",
    "01 - Exportations hors CE",
    "02 - Autres opérations non imposables",
    "2A - Ventes à distance taxables dans un autre Etat membre au profit de personnes non assujetties",
    "03 - Livraisons intracommunautaires à destination d'une personne assujettie",
    "3B - Livraisons d'électricité, de gaz naturel, de chaleur ou de froid non imposables en France",
    "3C - Importations (autres que les produits pétroliers)",
    "3D - Acquisitions intracommunautaires",
    "04 - Taux réduit 20%",
    "05 - Taux normal 19,6%",
    "5A - Taux réduit 10%",
    "5B - Taux réduit 7%",
    "5C - Taux réduit 5,5%",
    "06 - Taux réduit 2,1%",
    "07 - Taux normal 8,5%",
    "7B - Autres",
    "08 - Anciens taux",
    "09 - Taux particulier",
    "I1 - Taux normal 20 %",
    "I2 - Taux réduit 10 %",
    "I3 - Taux réduit 8,5 %",
    "I4 - Taux réduit 5,5 %",
    "I5 - Taux réduit 2,1 %",
    "I6 - Taux réduit 1,05 %",
    "9B - Livraison de gaz naturel ou d'électricité imposable en France",
    "9C - Achats de prestations de services intracommunautaires",
    "10 - Cessions d'immobilisations",
    "11 - Livraisons à soi-même",
    "12 - Autres opérations imposables",
    "13 - Acquisitions intracommunautaires"};
const char* const LibellesCA12ADeductible[] = {"17 - Biens constituant des immobilisations", "18 - Autres biens et services",
                                               "20 - Omissions ou compléments de déductions"};

// The array is taken by reference so that its length N is deduced. A label can be added to a table
// without a count or an end marker to update.
template <size_t N>
void Ajouter(std::vector<std::string>& Liste, const char* const (&Libelles)[N]) {
  for (const char* l : Libelles) Liste.emplace_back(l);
}

}  // namespace

// ---- Box lists ---------------------------------------------------------------------------------------------------

void LignesCerfaOperations(std::string& L, TTypeTVA T) {
  // The CA3 list holds the former codes beside the new ones, so a line kept under either is
  // recognised: 01 and A1 both match.
  Appliquer({"01;02;2A;2B;2D;03;3A;3B;3C;04;05;5A;06;6A;6B;07;7A;7B;A1;A2;A3;A4;A5;B1;B2;B3;B4;B5;E1;E2;E3;E4;E5;E6;F1;"
             "F2;F3;F4;F5;F6;F7;F8;F9",
             "01;02;03;3A;3B;04;04B;4B;4D;05;5A;5B;06;6B;6C;07;08;8B;09;9A;10;AA;AB;AC;11;12;13;14",
             "00;01;02;2A;03;3B;3C;3D;04;05;5A;5B;5C;06;07;7B;08;09;9B;9C;10;11;12;13;I1;I2;I3;I4;I5;I6"},
            T, L);
}
void LignesCerfaTVABrute(std::string& L, TTypeTVA T) {
  Appliquer({BruteCA3, "05;5A;5B;06;6B;6C;07;08;8B;09;9A;10;AA;AB;AC;11;12;13;14;17;18",
             "04;05;5A;5B;5C;06;07;7B;08;09;9B;9C;10;11;12;13;14;I1;I2;I3;I4;I5;I6"},
            T, L);
}
// These lists include the earlier-credit box (22, 24 or 19) and the other-deductible box (21, 25
// or 20) that have their own functions. Adding those boxes to a total made from this list would
// count them twice.
void LignesCerfaTVADeductible(std::string& L, TTypeTVA T) { Appliquer({"19;20;21;22", "20;21;22;23;24;25", "17;18;19;20"}, T, L); }
void LigneCerfaCreditAnterieur(std::string& L, TTypeTVA T) { Appliquer({"22", "24", "19"}, T, L); }
// Each of these boxes is also in the gross VAT list of its form, so a total over
// LignesCerfaTVABrute already contains it.
void LigneCerfaTVAAReverser(std::string& L, TTypeTVA T) { Appliquer({"15", "18", "14"}, T, L); }
// A box code means something only together with its form: 50 is the refund box of the CA12, but an
// annex box on the CA3 and the CA12A.
void LigneCerfaRemboursementCredit(std::string& L, TTypeTVA T) { Appliquer({"26", "50", "37"}, T, L); }
void LignesCerfaTaxesZ(std::string& L, TTypeTVA T) {
  Appliquer({"Z1;Z2;Z3;ZB;M7;M8;M9", "Z1;Z2;Z3;ZB;M7;M8;M9", "Z1;Z2;Z3;ZB;M7;M8;M9"}, T, L);
}
void LignesCerfaTaxesX(std::string& L, TTypeTVA T) {
  Appliquer({"X1;X2;X3;XA;M1;M2;M3", "X1;X2;X3;XA;M1;M2;M3", "X1;X2;X3;XA;M1;M2;M3"}, T, L);
}
void LignesCerfaAnnexe(std::string& L, TTypeTVA T) { Appliquer({AnnexeCA3, AnnexeCA12, AnnexeCA12A}, T, L); }
void LignesCerfaSommesAImputer(std::string& L, TTypeTVA T) { Appliquer({"30;2C", "31;AE", "26;2B"}, T, L); }
void LignesCerfaSommesAAjouter(std::string& L, TTypeTVA T) { Appliquer({"31;5B", "32;AD", "27;4B"}, T, L); }
// The empty strings are deliberate values: on the other two forms the caller's text is cleared, so
// no box matches afterwards. A nullptr would leave the old text in place.
void LigneCerfa48(std::string& L, TTypeTVA T) { Appliquer({"", "48", ""}, T, L); }
void LignesCerfaAcomptes(std::string& L, TTypeTVA T) { Appliquer({"", "ACP1;ACP2;ACP3;ACP4;RAP1;RAP2;RAP3;RAP4", "25"}, T, L); }
void LigneCerfaRemboursementProvisionnel(std::string& L, TTypeTVA T) { Appliquer({"", "17", ""}, T, L); }
void LigneCerfaTaxesAssimilees(std::string& L, TTypeTVA T) { Appliquer({"29", "", ""}, T, L); }

// From here on, the list functions take no type and follow the form of the current file.
void LigneCerfaTVAAcquisitionsIntracom(std::string& L) { Appliquer({"17", "14", "13"}, TTypeTVA::ttvaNull, L); }
// 03 and B2 are the former and new codes of the same CA3 box. On the CA12 and CA12A the box is the
// one LigneCerfaTVAAcquisitionsIntracom also gives, so there the base and the VAT cannot be told
// apart by code.
void LignesCerfaAcquisitionsIntracom(std::string& L) { Appliquer({"03;B2", "14", "13"}, TTypeTVA::ttvaNull, L); }
void LignesCerfaAchatsIntracom(std::string& L) { Appliquer({"03;B2;2A;A3", "14", "13"}, TTypeTVA::ttvaNull, L); }
// On a CA12 or CA12A file L is left as it was, so the caller must pass an empty string, as
// ListeLignesCerfa does, or old text will pass for the result.
void LignesCerfaImportations(std::string& L) { Appliquer({"2B;A4", nullptr, nullptr}, TTypeTVA::ttvaNull, L); }
void LigneCerfa7C(std::string& L) { Appliquer({"7C", nullptr, nullptr}, TTypeTVA::ttvaNull, L); }
void LigneCerfa24(std::string& L) { Appliquer({"24", nullptr, nullptr}, TTypeTVA::ttvaNull, L); }
void LigneCerfaAutreTVAADeduire(std::string& L) { Appliquer({"21", "25", "20"}, TTypeTVA::ttvaNull, L); }
// For each form this is a subset of LignesCerfaOperations. The same code can change sides between
// forms: 3B is listed here for the CA12 but not for the CA3.
void LignesCerfaOperationsNonImposables(std::string& L) {
  Appliquer({"04;05;5A;06;6A;6B;07;7A;7B;E1;E2;E3;E4;E5;E6;F1;F2;F3;F4;F5;F6;F7;F8;F9", "01;02;03;3A;3B;04;04B;4B;4D",
             "00;01;02;2A;03;3B;3C;3D"},
            TTypeTVA::ttvaNull, L);
}
void LigneCerfaAnciensTaux(std::string& L) { Appliquer({"13", "10", "08"}, TTypeTVA::ttvaNull, L); }
void LigneCerfaCessionsImmobilisations(std::string& L) { Appliquer({nullptr, "11", "10"}, TTypeTVA::ttvaNull, L); }
void LignesCerfaAutresOperationsImposables(std::string& L) {
  Appliquer({nullptr, "AA;AB;AC;12;13", "9B;9C;11;12"}, TTypeTVA::ttvaNull, L);
}
void LignesCerfa23R5(std::string& L) { Appliquer({"23;R51;R52;R53;R54", nullptr, nullptr}, TTypeTVA::ttvaNull, L); }
void LigneCerfaTauxParticulier(std::string& L) { Appliquer({nullptr, "09", "09"}, TTypeTVA::ttvaNull, L); }
void LignesCerfaNegativesAdmises(std::string& L) {
  // Built on the first call and kept for later ones. Appliquer copies the text into L, so the
  // caller never holds a pointer to it.
  static const std::string ca3 = NegativesAdmisesCA3();
  Appliquer({ca3.c_str(), "441N;441M;442N;442M;443N;443M;444N;444M;44R", "651N;651M;652N;652M;653N;653M;654N;654M;65R"},
            TTypeTVA::ttvaNull, L);
}

// The form test is needed because the numbers are reused: 36 to 46 are annex boxes on the CA12. On
// the CA3 the annex list starts at 47, so these boxes are outside it.
bool EstLigneCerfa35A46(const std::string& Ligne) {
  return TypeTVADossier() == TTypeTVA::ttvaCA3 && ReferenceDansListe(Ligne, "35;36;37;38;39;40;41;42;43;44;45;46");
}

// ---- Membership, labels, conversion ----------------------------------------------------------------------------

bool ReferenceDansListe(const std::string& Reference, const std::string& Liste) {
  // A blank reference must be refused first: with an empty list the search would look for ";;" in
  // ";;" and find it.
  if (Trim(Reference).empty()) return false;
  // Wrapping both sides in semicolons makes only whole codes match: 5 is not found in "05;5A",
  // whereas a plain search would find it. The reference is compared as given, so surrounding
  // spaces prevent a match.
  return (";" + Liste + ";").find(";" + Reference + ";") != std::string::npos;
}

std::vector<std::string> CodesDeLaListe(const std::string& Liste) {
  std::vector<std::string> codes;
  size_t debut = 0;
  // The bound is inclusive so that an empty list or a trailing semicolon ends on an empty piece,
  // which is dropped. With "08;8A", size 5, the pieces start at 0 and 3, then debut becomes 6 and
  // the loop stops.
  while (debut <= Liste.size()) {
    // For the last code find returns npos, which min brings back to the end of the list.
    const size_t fin = std::min(Liste.find(';', debut), Liste.size());
    const std::string code = Trim(Liste.substr(debut, fin - debut));
    if (!code.empty()) codes.push_back(code);
    debut = fin + 1;
  }
  return codes;
}

// Turns an output-parameter function into one that returns its list. Starting from an empty string
// means a form without a list gives an empty result, whether its entry is nullptr or "".
std::string ListeLignesCerfa(void (*Lire)(std::string&, TTypeTVA), TTypeTVA Type) {
  std::string l;
  Lire(l, Type);
  return l;
}

// The signature of the function passed selects this overload, which always follows the form of the
// current file.
std::string ListeLignesCerfa(void (*Lire)(std::string&)) {
  std::string l;
  Lire(l);
  return l;
}

// Gives a comma-separated list of quoted codes: "08;8A" becomes "08","8A" with the quotes
// included. An empty list gives an empty string, which a caller placing it between parentheses
// must handle.
std::string ListeCodesEntreGuillemets(const std::string& Liste) {
  std::string reste = Liste, resultat;
  while (!reste.empty()) {
    // The loop ends only because this call takes the extracted code off the front of reste.
    const std::string code = KELChaine::ExtraireEltSyntaxical(reste, ";");
    resultat += (resultat.empty() ? "\"" : ",\"") + code + "\"";
  }
  return resultat;
}

// Appends the labels to Liste without clearing it, in table order. Sens 1 selects collected VAT
// and 2 deductible VAT; another value adds nothing.
void ChargerLignesCerfa(int32_t Sens, std::vector<std::string>& Liste) {
  const TTypeTVA type = TypeTVADossier();
  // The form is checked before Sens, so an unhandled form throws even when Sens would have added
  // nothing. This check also lets the default case below stand for the CA12A alone.
  if (type != TTypeTVA::ttvaCA3 && type != TTypeTVA::ttvaCA12 && type != TTypeTVA::ttvaCA12A)
    throw EGestion("Type de déclaration non géré !");
  if (Sens != 1 && Sens != 2) return;
  const bool collectee = Sens == 1;
  switch (type) {
    case TTypeTVA::ttvaCA3: collectee ? Ajouter(Liste, LibellesCA3Collectee) : Ajouter(Liste, LibellesCA3Deductible); break;
    case TTypeTVA::ttvaCA12: collectee ? Ajouter(Liste, LibellesCA12Collectee) : Ajouter(Liste, LibellesCA12Deductible); break;
    default: collectee ? Ajouter(Liste, LibellesCA12ACollectee) : Ajouter(Liste, LibellesCA12ADeductible); break;
  }
}

// Searches the labels of the current file's form and returns the whole label, code included, or an
// empty string when none matches. It throws on an unhandled form, through ChargerLignesCerfa.
std::string LibelleLigneCerfa(int32_t Sens, const std::string& Ligne) {
  std::vector<std::string> libelles;
  ChargerLignesCerfa(Sens, libelles);
  // The code is what precedes the first hyphen, trimmed: "A1 - Ventes, prestations de services"
  // gives A1. Later hyphens in the wording have no effect.
  for (const std::string& l : libelles)
    if (Trim(l.substr(0, l.find('-'))) == Ligne) return l;
  return std::string();
}

std::string ConvertirLigneCA3(const std::string& Ligne) {
  // This list repeats the former codes of ConversionsCA3, so a new conversion must be added in
  // both places; in the table alone, it would never be reached. A code outside the list, such as
  // 08 or an already converted A1, comes back unchanged.
  if (std::string(";01;02;2A;2D;03;3A;3B;3C;04;05;5A;06;6A;6B;07;7A;7B;").find(";" + Ligne + ";") == std::string::npos)
    return Ligne;
  for (const TModifRefCa3& m : ConversionsCA3)
    if (Ligne == m.Ancien) return m.Nouveau;
  return Ligne;
}

// ---- Paid-leave instalment label ----------------------------------------------------------------------------------

void LibelleAcompteCongesPayes(int32_t Mois, int32_t Annee, std::string& Libelle, Currency MontantTVA,
                               Currency CreditAReporter, Currency TotalAPayer) {
  // The label depends on the signs of the credit and of the total, with the credit tested first.
  // Mois and Annee appear only in the credit carry-forward label, and MontantTVA counts only when
  // there is a credit.
  const Currency zero;
  const auto quatreVingtPourCent = [](Currency Montant) {
    // The cast gives the %d of the labels the int it expects. A total of 1000 gives 800.
    return static_cast<int>(KELFormater::Arrondi(Montant.EnDouble() * 0.8));
  };
  if (CreditAReporter > zero) {
    // With a credit, an instalment is announced only if something remains to pay and the VAT
    // covers the credit. VAT of 1000, a credit of 200 and a positive total give 80% of 800, so
    // 640; VAT of 100 with the same credit gives the carry-forward label.
    if (TotalAPayer <= zero || MontantTVA - CreditAReporter < zero)
      Libelle = Format("Période de congés payés - Report de crédit de la TVA %2.2d/%d", Mois, Annee);
    else
      Libelle = Format("Période de congés payés - Versement d'un accompte de %d €", quatreVingtPourCent(MontantTVA - CreditAReporter));
  } else if (TotalAPayer > zero) {
    // Without a credit the 80% is taken on the total to pay, not on the VAT amount.
    Libelle = Format("Période de congés payés - Versement d'un acompte de %d €", quatreVingtPourCent(TotalAPayer));
  } else {
    // With neither a credit nor anything to pay, the label carries no amount.
    Libelle = "Période de congés payés - Versement d'un acompte";
  }
}

}  // namespace kel
