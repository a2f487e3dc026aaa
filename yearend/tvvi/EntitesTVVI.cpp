// The interposed legal entities (see EntitesTVVI.h).
#include "yearend/tvvi/EntitesTVVI.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"

namespace kel {

namespace {

// Supports the entry of the interposed entities: it proposes and checks references, checks the
// mandatory values, and converts the list of building references to ticked rows and back.
// SelectionImmeublesTVVI builds the rows, CocherImmeubleTVVI changes a tick under the limit of
// ten, and ListeImmeublesTVVI produces the text to store, which the section IV writer later reads.
// Nothing here writes to a base: refusals come back as messages, and the caller stores the
// results.
std::unique_ptr<TKELQuery> Compta(const std::string& Sql) { return KELBdd::CreerRequete("DB_D_COMPTA", Sql); }
std::string Texte(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).IsNull() ? std::string() : Trim(Q.FieldByName(Champ).AsString()); }
// Code is the key of the entity being checked, so that its own row does not count as a conflict;
// -1 is passed for an entity without a key yet.
bool ReferencePrise(int Reference, int Code) {
  return KELBdd::CompterNbEnregRequete("DB_D_COMPTA", Format("SELECT ENT_CODE FROM ENTITE WHERE (ENT_REF = %d) AND (ENT_CODE <> %d)", Reference, Code)) > 0;
}
// The label of a nature code in its table of the firm's plaquette base ("" when not found).
std::string LibelleNature(const char* Table, const std::string& Code) {
  if (Code.empty()) return "";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_PLAQVR", std::string("SELECT EDI_LIB FROM ") + Table + " WHERE EDI_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  q->First();
  return q->Eof() ? std::string() : Texte(*q, "EDI_LIB");
}

}  // namespace

// The last row's reference is itself taken, so the loop moves at least one step past it: if the
// last row has 4 and another has 5, the result is 6. A null, zero or negative value starts the
// search at 1. The number is not reserved, so it is free only at the time of the call.
int ReferenceNouvelleEntiteTVVI() {
  std::unique_ptr<TKELQuery> q = Compta("SELECT ENT_REF FROM ENTITE ORDER BY ENT_CODE DESC");
  int v = q->Eof() || q->FieldByName("ENT_REF").IsNull() ? 1 : q->FieldByName("ENT_REF").AsInteger();
  if (v <= 0) v = 1;
  while (ReferencePrise(v, -1)) ++v;
  return v;
}

// Values are trimmed first, so one made of spaces counts as missing. The tests stop at the first
// failure, and the field name returned tells the caller which input is concerned.
TRefusEntiteTVVI ControlerEntiteTVVI(const TEntiteTVVI& E) {
  if (Trim(E.RaisonSociale).empty()) return {"La raison sociale n’est pas renseignée !", "ENT_RS"};
  if (Trim(E.Titre).empty()) return {"La forme juridique n’est pas renseignée !", "ENT_TITRE"};
  if (Trim(E.Voie).empty()) return {"Intitulé de la voie non renseigné !", "ENT_NATV"};
  if (Trim(E.CodePostal).empty()) return {"Code postal non renseigné !", "ENT_CP"};
  if (Trim(E.Ville).empty()) return {"Ville non renseignée !", "ENT_VILLE"};
  return {};
}

// The order of the tests decides the message. An unchanged reference passes at once without a
// query, even if it is 0; a 0 already held by another entity is reported as taken, and a free 0
// gets the last message, the one refusal that does not ask for the old value back.
TRefusReferenceTVVI ControlerReferenceEntiteTVVI(bool Vide, int Reference, int ReferencePrecedente, int Code) {
  if (!Vide && Reference == ReferencePrecedente) return {};
  if (!Vide && ReferencePrise(Reference, Code)) return {"Une entité avec cette référence existe déjà", true};
  if (Vide) return {"Référence non renseignée !", true};
  if (Reference == 0) return {"Une entité ne peut pas avoir 0 pour référence !", false};
  return {};
}

std::vector<TImmeubleSelectionTVVI> SelectionImmeublesTVVI(const std::string& ListeStockee) {
  std::vector<std::string> liste;
  // The extraction shortens the remaining text at each turn, which ends the loop; empty elements,
  // as in "7;;3", are dropped.
  for (std::string reste = ListeStockee; !Trim(reste).empty();) {
    const std::string e = Trim(KELChaine::ExtraireEltSyntaxical(reste, ';'));
    if (!e.empty()) liste.push_back(e);
  }
  std::vector<TImmeubleSelectionTVVI> selection;
  std::unique_ptr<TKELQuery> q = Compta("SELECT IMM_REF, IMM_BUR, IMM_NATURE_B, IMM_NATURE_TVVI FROM IMMEUBLE ORDER BY IMM_CODE");
  int coches = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    TImmeubleSelectionTVVI i;
    i.Reference = q->FieldByName("IMM_REF").IsNull() ? 0 : q->FieldByName("IMM_REF").AsInteger();
    i.Ville = Texte(*q, "IMM_BUR");
    i.Nature = LibelleNature(Texte(*q, "IMM_NATURE_B") == "B" ? "EDI_TI1" : "EDI_TI2", Texte(*q, "IMM_NATURE_TVVI"));
    // References are compared as text, so "7" matches building 7 but "07" does not. The limit
    // follows the order of the buildings, not that of the list: the first ten matches are ticked.
    i.Coche = coches < MaxImmeublesEntiteTVVI && std::find(liste.begin(), liste.end(), Format("%d", i.Reference)) != liste.end();
    if (i.Coche) ++coches;
    selection.push_back(i);
  }
  return selection;
}

// The limit applies to a row that is not ticked yet, so ticking a ticked row again or removing a
// tick passes even at ten. A row out of range changes nothing and returns no message.
std::string CocherImmeubleTVVI(std::vector<TImmeubleSelectionTVVI>& Selection, size_t Ligne, bool Coche) {
  if (Ligne >= Selection.size()) return "";
  if (Coche && !Selection[Ligne].Coche &&
      std::count_if(Selection.begin(), Selection.end(), [](const TImmeubleSelectionTVVI& i) { return i.Coche; }) >= MaxImmeublesEntiteTVVI)
    return "La séléction maximum de 10 immeubles est atteinte !";
  Selection[Ligne].Coche = Coche;
  return "";
}

// Rebuilt from the rows alone: a stored reference that no building has any more disappears here.
// "7;3;" with building 3 first in key order comes back as "3;7;".
std::string ListeImmeublesTVVI(const std::vector<TImmeubleSelectionTVVI>& Selection) {
  std::string liste;
  for (const TImmeubleSelectionTVVI& i : Selection)
    if (i.Coche) liste += Format("%d;", i.Reference);
  return liste;
}

std::string AnneesDeclarationEntiteTVVI(int Reference) {
  // The reference cell of a section IV line: "EJ" in the code and "_REF" at its end (compared here: "_" is a
  // wildcard of LIKE).
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT TVVI_CODE FROM TVVI_CERFA WHERE TVVI_VALEUR = %d ORDER BY TVVI_CODE", Reference));
  std::vector<std::string> annees;
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("TVVI_CODE").AsString();
    // Other cells can hold the same number, such as page counts, hence the test on the code. Eight
    // characters cover the four-digit year and "_REF", which keeps both extractions in range. The
    // "_REF10" to "_REF19" cells also hold the entity's reference but fail the ending.
    if (code.size() < 8 || code.find("EJ") == std::string::npos || code.compare(code.size() - 4, 4, "_REF") != 0) continue;
    const std::string annee = code.substr(0, 4);
    if (std::find(annees.begin(), annees.end(), annee) == annees.end()) annees.push_back(annee);
  }
  std::string r;
  for (const std::string& a : annees) r += (r.empty() ? "" : ";") + a;
  return r;
}

}  // namespace kel
