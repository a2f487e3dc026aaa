// The refund requests of corporate-tax credits (see DemandeRemboursement2573.h).
#include "yearend/corporatetax/instalments/DemandeRemboursement2573.h"

#include <algorithm>
#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Keeps refund requests as families of keys that share a 13-character prefix: a ten-character day,
// a dash and a two-digit order. Listing and numbering both read the stored keys and parse that
// prefix, as there is no separate counter. A new request takes its identifier from
// NouvelleDemande2573 and exists only once CreerClesDemande2573 has inserted its rows; until then
// the same identifier would be handed out again.
const char* const kRevision2573 = "DB_D_REVISION";
const KELValSQL& Jet2573() { return KELValSQLJet::Instance(); }

std::vector<std::string> Codes2573() {
  std::vector<std::string> codes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(kRevision2573, "SELECT CIB_CODE FROM CREDIT_IMPOT_BDX", false);
  q->Open();
  for (; !q->Eof(); q->Next()) codes.push_back(q->FieldByName("CIB_CODE").AsString());
  return codes;
}
// The zero padding gives the fixed ten characters that the prefix comparison and the 13-character
// cut depend on.
std::string Jour2573(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%02d/%02d/%04d", j, m, a);
}
// Date and order of an identifier; false when it is none.
bool Decomposer2573(const std::string& Id, TDateTime& Date, int32_t& Ordre) {
  const size_t tiret = Id.find('-');
  if (tiret == std::string::npos || !TryStrToDate(Id.substr(0, tiret), Date)) return false;
  return TryStrToInt(Id.substr(tiret + 1), Ordre);
}

}  // namespace

std::vector<std::string> Demandes2573() {
  std::set<std::string> vus;
  struct TDemande {
    TDateTime Date;
    int32_t Ordre;
    std::string Id;
  };
  std::vector<TDemande> demandes;
  for (const std::string& c : Codes2573()) {
    const std::string id = c.substr(0, 13);
    // The many keys of one request reduce to a single entry, because the set accepts its prefix
    // once.
    if (id.find('-') == std::string::npos || !vus.insert(id).second) continue;
    TDemande d{0, 0, id};
    if (!Decomposer2573(id, d.Date, d.Ordre)) continue;
    demandes.push_back(d);
  }
  // Sorting uses the parsed date, since as text 01/02 would come before 02/01 of the same year.
  std::sort(demandes.begin(), demandes.end(),
            [](const TDemande& A, const TDemande& B) { return A.Date != B.Date ? A.Date < B.Date : A.Ordre < B.Ordre; });
  std::vector<std::string> ids;
  for (const TDemande& d : demandes) ids.push_back(d.Id);
  return ids;
}

std::string NouvelleDemande2573(TDateTime Aujourdhui) {
  const std::string prefixe = Jour2573(Aujourdhui);
  int32_t dernier = 0;
  for (const std::string& c : Codes2573()) {
    TDateTime d = 0;
    int32_t ordre = 0;
    // Taking the highest order rather than a count keeps numbers unique after a deletion: 01 and
    // 03 lead to 04.
    if (c.compare(0, 10, prefixe) == 0 && Decomposer2573(c.substr(0, 13), d, ordre)) dernier = std::max(dernier, ordre);
  }
  // A third digit would break the 13-character identifier. 98 still leads to 99, and 99 is
  // refused.
  if (dernier > 98) throw EGestion("Le nombre de génération du cerfa 2573 par jour ne peut pas être supérieur à 99 !");
  return Format("%s-%02d", prefixe, dernier + 1);
}

void CreerClesDemande2573(const std::string& Identifiant, const std::vector<std::string>& CodesRubriques, bool Nouvelle,
                          TDateTime Aujourdhui) {
  std::set<std::string> existants;
  for (const std::string& c : Codes2573()) existants.insert(c);
  TKELDataBase* base = TKELDataBase::ChercherDataBase(kRevision2573);
  if (base == nullptr) throw EGestion(Format("La base \"%s\" n'est pas ouverte !", kRevision2573));
  // The request's keys in one write block: a failure half-way keeps none of them.
  TBlocEcriture bloc = TBlocEcriture::SurBase(*base, true);
  for (const std::string& code : CodesRubriques) {
    const size_t pv = code.find(';');
    if (pv == std::string::npos) continue;
    std::string cle = code.substr(pv + 1);
    // The search resumes after the inserted identifier, so the replaced text is not scanned again.
    for (size_t p = cle.find('#'); p != std::string::npos; p = cle.find('#', p + Identifiant.size()))
      cle.replace(p, 1, Identifiant);
    // Inserting into the set skips stored keys as well as a key repeated on several pages, and
    // lets the signature test below see keys added in this call.
    if (Trim(cle).empty() || !existants.insert(cle).second) continue;
    KELBdd::ExecuterSQL(*base, "INSERT INTO CREDIT_IMPOT_BDX (CIB_CODE) VALUES (" + Jet2573().Texte(cle) + ")");
  }
  const std::string signature = Identifiant + "_SIGN_DATE";
  if (Nouvelle && existants.count(signature))
    KELBdd::ExecuterSQL(*base, "UPDATE CREDIT_IMPOT_BDX SET CIB_TEXTE = " + Jet2573().Texte(Jour2573(Aujourdhui)) +
                                   " WHERE CIB_CODE = " + Jet2573().Texte(signature));
  bloc.Terminer();
}

void SupprimerDemande2573(const std::string& Identifiant) {
  // The deletion works by prefix, so a shorter identifier would reach other requests, and an empty
  // one would match every key.
  if (Identifiant.size() != 13 || Identifiant.find('-') == std::string::npos) return;
  for (const std::string& c : Codes2573())
    if (c.compare(0, Identifiant.size(), Identifiant) == 0)
      KELBdd::ExecuterSQL(kRevision2573, "DELETE FROM CREDIT_IMPOT_BDX WHERE CIB_CODE = " + Jet2573().Texte(c));
}

}  // namespace kel
