#include "platformlink/U_KELTypeIPraxova.h"

#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

using json = nlohmann::json;

json ObjetPraxova(const std::string& Json) {
  json j = json::parse(Json, nullptr, false);
  if (!j.is_object()) throw EConvertError("La réponse de la plateforme n'est pas un objet JSON");
  return j;
}

std::string TextePraxova(const json& j, const char* Nom) {
  const json* v = MembreJSONSansCasse(j, Nom);
  if (!v || v->is_null()) return std::string();
  return v->is_string() ? v->get<std::string>() : v->dump();
}

bool BooleenPraxova(const json& j, const char* Nom) {
  const json* v = MembreJSONSansCasse(j, Nom);
  if (!v || v->is_null()) return false;
  if (v->is_boolean()) return v->get<bool>();
  throw EConvertError(std::string("La valeur de \"") + Nom + "\" n'est pas un booléen");
}

std::vector<int32_t> EntiersPraxova(const json& j, const char* Nom) {
  std::vector<int32_t> r;
  const json* v = MembreJSONSansCasse(j, Nom);
  if (!v || v->is_null()) return r;
  if (!v->is_array()) throw EConvertError(std::string("La valeur de \"") + Nom + "\" n'est pas un tableau");
  for (const json& e : *v) {
    if (!e.is_number_integer()) throw EConvertError(std::string("Un élément de \"") + Nom + "\" n'est pas entier");
    r.push_back(e.get<int32_t>());
  }
  return r;
}

}  // namespace

const json* MembreJSONSansCasse(const json& Objet, const std::string& Nom) {
  if (!Objet.is_object()) return nullptr;
  const auto exact = Objet.find(Nom);
  if (exact != Objet.end()) return &*exact;
  const std::string cle = UpperCase(Nom);
  for (auto it = Objet.begin(); it != Objet.end(); ++it)
    if (UpperCase(it.key()) == cle) return &*it;
  return nullptr;
}

KELIPraxovaAuthentification KELIPraxovaAuthentification::Lire(const std::string& Json) {
  const json j = ObjetPraxova(Json);
  KELIPraxovaAuthentification a;
  a.UUID = TextePraxova(j, "UUID");
  if (const json* v = MembreJSONSansCasse(j, "VariablesSession")) a.VariablesSession = *v;
  a.DOSSCOMPTA = TextePraxova(j, "DOSSCOMPTA");
  return a;
}

std::unique_ptr<TKELIPraxovaRoxaFacture> TKELIPraxovaRoxaFacture::Lire(const std::string& Json) {
  const json j = ObjetPraxova(Json);
  auto f = std::make_unique<TKELIPraxovaRoxaFacture>();
  f->Emails = TextePraxova(j, "Emails");
  if (const json* v = MembreJSONSansCasse(j, "Telephone"); v && v->is_number_integer()) f->Telephone = v->get<int32_t>();
  f->Siren = TextePraxova(j, "Siren");
  f->TVAIntracommunautaire = TextePraxova(j, "TVAIntracommunautaire");
  f->Piece = TextePraxova(j, "Piece");
  f->TypePaiement = TextePraxova(j, "TypePaiement");
  f->Date = TextePraxova(j, "Date");
  f->Tiers = TextePraxova(j, "Tiers");
  f->Avoir = BooleenPraxova(j, "Avoir");
  f->MontantHT = EntiersPraxova(j, "MontantHT");
  f->TVA = EntiersPraxova(j, "TVA");
  f->Taux = EntiersPraxova(j, "Taux");
  if (const json* v = MembreJSONSansCasse(j, "MontantTTC"); v && v->is_number())
    f->MontantTTC = Currency::DepuisDouble(v->get<double>());
  f->DateEcheance = TextePraxova(j, "DateEcheance");
  return f;
}

std::unique_ptr<KELIPraxovaResultatEnvoiStatutFacture> KELIPraxovaResultatEnvoiStatutFacture::Lire(
    const std::string& Json) {
  const json j = ObjetPraxova(Json);
  auto r = std::make_unique<KELIPraxovaResultatEnvoiStatutFacture>();
  r->Succes = BooleenPraxova(j, "Succes");
  r->MessageResultat = TextePraxova(j, "MessageResultat");
  return r;
}

}  // namespace kel
