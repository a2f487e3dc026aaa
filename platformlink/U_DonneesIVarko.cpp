// The basket model's loading from the platform's JSON and from the component's records.
#include "platformlink/U_DonneesIVarko.h"

#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

using json = nlohmann::json;

// The value's own text: a JSON string without its quotes, anything else as written.
std::string TexteValeurIVarko(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// Strict on purpose of type: only a JSON true or false passes. The text "true", the number 1 and
// null all raise.
bool BooleenIVarko(const json& v, const char* Nom) {
  if (!v.is_boolean()) throw EConvertError(Format("La valeur de \"%s\" n'est pas un booléen : %s", Nom, v.dump()));
  return v.get<bool>();
}

// The pointer leads into Jo and is valid only as long as Jo lives unchanged. Null means the member
// is absent or Jo is no object; a member whose value is JSON null still gives a pointer.
const json* MembreIVarko(const json& Jo, const char* Nom) {
  if (!Jo.is_object()) return nullptr;
  const auto it = Jo.find(Nom);
  return it == Jo.end() ? nullptr : &*it;
}

// Objects only: any other value is an invalid cast.
const json* ObjetIVarko(const json& Jo, const char* Nom) {
  // Absence is not an error: null is passed back and the caller skips that part.
  const json* v = MembreIVarko(Jo, Nom);
  if (v && !v->is_object()) throw EConvertError(Format("Transtypage incorrect : \"%s\" n'est pas un objet JSON", Nom));
  return v;
}

json ListeObjetsIVarko(const std::string& Json) {
  // With exceptions turned off, the parser returns a discarded value for invalid text. That value
  // is not an array, so bad JSON and a wrong top-level type end in the same EConvertError. An
  // empty array is accepted.
  json j = json::parse(Json, nullptr, false);
  if (!j.is_array()) throw EConvertError("Le texte reçu n'est pas un tableau JSON");
  for (const json& e : j)
    if (!e.is_object()) throw EConvertError("Un élément du tableau JSON n'est pas un objet");
  return j;
}

// The extension of a name, from its last dot after the last path separator, without the dot, in upper case.
std::string ExtensionNomIVarko(const std::string& Nom) {
  // Reading bytes as unsigned keeps accented UTF-8 letters, which are above 127, from passing for
  // control characters.
  for (unsigned char c : Nom)
    if (c < 32 || c == '"' || c == '<' || c == '>' || c == '|')
      throw EConvertError(Format("Caractères non valides dans le chemin \"%s\"", Nom));
  const size_t sep = Nom.find_last_of("/\\:");
  const size_t point = Nom.rfind('.');
  // A dot in a folder name doesn't count: "lot.1/facture" has its last dot before the separator
  // and gives an empty result, while "lot.1/facture.pdf" gives "PDF".
  if (point == std::string::npos || (sep != std::string::npos && point < sep)) return std::string();
  return UpperCase(Nom.substr(point + 1));
}

// "yyyy-mm-ddThh:nn:ss[.zzz][Z|+hh:mm|-hh:mm]" as a UTC date-time; a time without zone is taken as UTC.
TDateTime LireDateISO8601(const std::string& Texte) {
  int a = 0, mo = 0, j = 0, h = 0, mi = 0, s = 0, lus = 0;
  const std::string t = Trim(Texte);
  // The %n count is not part of sscanf's result, so 3 means that the three numbers were read.
  // Requiring 10 characters rejects short forms such as "2024-1-5", which would stop at 8.
  if (std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &a, &mo, &j, &lus) != 3 || lus != 10)
    throw EConvertError(Format("\"%s\" n'est pas une date ISO 8601 valide", Texte));
  size_t p = 10;
  double fraction = 0;
  // The time is optional: a date alone gives midnight, and a zone may follow the date directly.
  // Seconds, then their fraction, are optional in turn, and p always marks the first character not
  // yet read.
  if (p < t.size() && (t[p] == 'T' || t[p] == ' ')) {
    int n = 0;
    if (std::sscanf(t.c_str() + p + 1, "%2d:%2d%n", &h, &mi, &n) != 2 || n != 5)
      throw EConvertError(Format("\"%s\" n'est pas une date ISO 8601 valide", Texte));
    // Skips the separator and the five characters of "hh:mm": p goes from 10 to 16, then to 19
    // once ":ss" is read.
    p += 6;
    if (p < t.size() && t[p] == ':') {
      if (std::sscanf(t.c_str() + p + 1, "%2d%n", &s, &n) != 1 || n != 2)
        throw EConvertError(Format("\"%s\" n'est pas une date ISO 8601 valide", Texte));
      p += 3;
      if (p < t.size() && (t[p] == '.' || t[p] == ',')) {
        size_t q = p + 1;
        // Each digit weighs a tenth of the one before it, so ".25" gives 2 x 0.1 + 5 x 0.01 = 0.25
        // second. The number of digits is free, but a dot or comma with none raises.
        double echelle = 0.1;
        while (q < t.size() && std::isdigit(static_cast<unsigned char>(t[q]))) {
          fraction += (t[q] - '0') * echelle;
          echelle /= 10;
          ++q;
        }
        if (q == p + 1) throw EConvertError(Format("\"%s\" n'est pas une date ISO 8601 valide", Texte));
        p = q;
      }
    }
  }
  double decalage = 0;
  // Whatever is left must be a complete zone that reaches the end of the text; anything else
  // raises, so trailing characters are never ignored.
  if (p < t.size()) {
    if (t[p] == 'Z' && p + 1 == t.size()) {
      p = t.size();
    } else if (t[p] == '+' || t[p] == '-') {
      int zh = 0, zm = 0, n = 0;
      // The sign is already consumed, so hours and minutes are read as plain numbers and the sign
      // applies to both. The colon is required: "+0200" raises.
      if (std::sscanf(t.c_str() + p + 1, "%2d:%2d%n", &zh, &zm, &n) != 2 || p + 1 + n != t.size())
        throw EConvertError(Format("\"%s\" n'est pas une date ISO 8601 valide", Texte));
      // Offset as a fraction of a day, 1440 being the minutes in a day. "+02:00" gives 120 / 1440,
      // and since it is subtracted at the end, 14:30+02:00 becomes 12:30 UTC.
      decalage = (t[p] == '+' ? 1 : -1) * (zh * 60 + zm) / 1440.0;
      p = t.size();
    } else {
      throw EConvertError(Format("\"%s\" n'est pas une date ISO 8601 valide", Texte));
    }
  }
  TDateTime date = 0, heure = 0;
  if (!TryEncodeDate(a, mo, j, date) || !TryEncodeTime(h, mi, s, 0, heure))
    throw EConvertError(Format("\"%s\" n'est pas une date ISO 8601 valide", Texte));
  // The fraction is added here because the time was encoded with 0 milliseconds; digits finer than
  // a millisecond thus still count.
  return date + heure + fraction / 86400.0 - decalage;
}

// Accepts 12 as well as "12", as the conversion works on the value's text. Unlike the document
// ids, which fall back to -1, an unreadable value raises.
int32_t EntierIVarko(const json& v) {
  int32_t n = 0;
  if (!TryStrToInt(TexteValeurIVarko(v), n))
    throw EConvertError(Format("\"%s\" n'est pas une valeur entière valide", TexteValeurIVarko(v)));
  return n;
}

}  // namespace

// ---- Types ----

void TTypeDocument::LoadFromJSon(const nlohmann::json& Jo) {
  // Members absent from the JSON keep their current value, which lets TDocument reload an existing
  // type in place. An unknown family also leaves FFamille unchanged.
  if (const json* v = MembreIVarko(Jo, "Defaut")) FDefaut = BooleenIVarko(*v, "Defaut");
  if (const json* v = MembreIVarko(Jo, "Famille")) {
    const std::string f = TexteValeurIVarko(*v);
    if (f == "_TYPE_FACTURES_ACHAT") FFamille = tfiFactureAchat;
    else if (f == "_TYPE_FACTURES_VENTE") FFamille = tfiFactureVente;
    else if (f == "_TYPE_DIVERS") FFamille = tfiDivers;
    else if (f == "_TYPE_DONNEES") FFamille = tfiDonnee;
    else if (f == "_TYPE_OD") FFamille = tfiOD;
  }
  if (const json* v = MembreIVarko(Jo, "Id")) {
    int64_t id = 0;
    // Read as 64 bits so that the range can be tested before narrowing: 3000000000 is a valid
    // number but doesn't fit in 32 bits, and gives -1 as an unreadable text does.
    FIdId = TryStrToInt64(TexteValeurIVarko(*v), id) && id >= INT32_MIN && id <= INT32_MAX ? static_cast<int32_t>(id) : -1;
  }
  if (const json* v = MembreIVarko(Jo, "Libelle")) FLibelle = TexteValeurIVarko(*v);
}

void TTypeDocument::ChargerParRecordDLLCom(const TypeIVarko& TypePaniere) {
  FIdId = TypePaniere.Id;
  FLibelle = TypePaniere.Libelle;
  // The cast relies on the enumeration's values matching the component's numbers 1 to 5. Outside
  // that range the family stays as it was.
  if (TypePaniere.Famille >= 1 && TypePaniere.Famille <= 5) FFamille = static_cast<TTypeFamilleIVarko>(TypePaniere.Famille);
}

void TListeTypeDocument::LoadFromJSon(const std::string& Json) {
  // Every type is read before one is appended: a list that fails part-way adds nothing, so the basket never
  // shows part of an answer as if it were the whole of it.
  std::vector<std::unique_ptr<TTypeDocument>> lus;
  for (const json& e : ListeObjetsIVarko(Json)) lus.push_back(std::make_unique<TTypeDocument>(e));
  // Added after what the list already holds; a caller that wants a fresh list has to empty it
  // first. The document list, by contrast, replaces its content.
  for (auto& t : lus) Add(std::move(t));
}

void TListeTypeDocument::ChargerParRecordDLLCom(const TArrayOfKelTypeIVarko& ListeTypeIVarko) {
  for (const TypeIVarko& t : ListeTypeIVarko) Add(std::make_unique<TTypeDocument>(t));
}

// ---- Platform data ----

void TInfosDocPic::LoadFromJSon(const nlohmann::json& Jo) {
  // Here an absent member resets its field to empty or 0, so nothing from an earlier load remains.
  // A member that is present but unreadable as a date or an integer raises.
  const json* v = MembreIVarko(Jo, "sUuidPic");
  PicId = v ? TexteValeurIVarko(*v) : std::string();
  v = MembreIVarko(Jo, "timestpDispo");
  DateMiseADispo = v ? LireDateISO8601(TexteValeurIVarko(*v)) : 0;
  v = MembreIVarko(Jo, "iStatutCodePic");
  StatutPIC = v ? EntierIVarko(*v) : 0;
  v = MembreIVarko(Jo, "idPdoc");
  DocId = v ? EntierIVarko(*v) : 0;
}

// ---- Documents ----

std::unique_ptr<TDocument> TDocument::DepuisFichier(const std::string& CheminDoc) {
  // Works on the path's text alone and opens no file. For "C:\docs\facture.mars.pdf" the extension
  // is "PDF" and the name "facture.mars". The folder is cut off before the dot is searched, so a
  // dot in a folder name has no effect.
  auto d = std::make_unique<TDocument>();
  d->FCheminFic = CheminDoc;
  const size_t sep = CheminDoc.find_last_of("/\\");
  std::string nom = sep == std::string::npos ? CheminDoc : CheminDoc.substr(sep + 1);
  const size_t point = nom.rfind('.');
  if (point != std::string::npos) {
    d->FExtension = UpperCase(nom.substr(point + 1));
    nom.erase(point);
  }
  d->FNom = nom;
  return d;
}

// Updates only what the JSON contains; absent members keep their value. Fields are assigned one by
// one, so a value that raises leaves the earlier ones already changed. The list loader avoids this
// by building new documents first.
void TDocument::LoadFromJSon(const nlohmann::json& Jo) {
  if (const json* v = MembreIVarko(Jo, "Id")) {
    int64_t id = 0;
    FID = TryStrToInt64(TexteValeurIVarko(*v), id) ? id : -1;
  }
  if (const json* v = MembreIVarko(Jo, "DateHeureDepot")) FDateDepot = TexteValeurIVarko(*v);
  if (const json* v = MembreIVarko(Jo, "Nom")) {
    FNom = TexteValeurIVarko(*v);
    FExtension = ExtensionNomIVarko(FNom);
  }
  if (const json* v = MembreIVarko(Jo, "Commentaire")) FCommentaire = TexteValeurIVarko(*v);
  if (const json* v = MembreIVarko(Jo, "FactureX")) FFacturX = TexteValeurIVarko(*v) == "_FACTUREX";
  if (const json* v = MembreIVarko(Jo, "IdAdresseReservation")) {
    // The reservation is derived from an address id: 0 means free and any other number, such as
    // 1542, means reserved. A quoted number raises.
    if (!v->is_number()) throw EConvertError(Format("La valeur de \"IdAdresseReservation\" n'est pas un nombre : %s", v->dump()));
    FReserve = v->get<double>() != 0;
  }
  if (const json* v = ObjetIVarko(Jo, "PaniereType")) {
    // An existing type is updated in place, so it keeps the members that the new JSON leaves out.
    if (FTypeDocument) FTypeDocument->LoadFromJSon(*v);
    else FTypeDocument = std::make_unique<TTypeDocument>(*v);
  }
  if (const json* v = ObjetIVarko(Jo, "Arborescence"))
    if (const json* l = MembreIVarko(*v, "LibelleComplet")) FLibelleArbo = TexteValeurIVarko(*l);
  if (const json* v = ObjetIVarko(Jo, "Document")) {
    if (const json* d = MembreIVarko(*v, "Diffusable")) FDiffusable = BooleenIVarko(*d, "Diffusable");
    // Read after the top-level "Nom" and so takes precedence over it. The extension is not worked
    // out again and remains that of the top-level name.
    if (const json* n = MembreIVarko(*v, "Nom")) FNom = TexteValeurIVarko(*n);
  }
  if (const json* v = MembreIVarko(Jo, "EtatOcerisation")) {
    // An unknown state leaves FEtatOCR as it was.
    const std::string e = TexteValeurIVarko(*v);
    if (e == "_AUCUN") FEtatOCR = 0;
    else if (e == "_ERREUR") FEtatOCR = 1;
    else if (e == "_OCERISE") FEtatOCR = 2;
  }
}

// The record has all its fields, so each one copied here overwrites the current value, with no
// notion of an absent member. An identifier that is not a number gives -1.
void TDocument::ChargerParRecordDLLCom(const TypeInfoDociVarko& InfoDociVarko) {
  int64_t id = 0;
  FID = TryStrToInt64(InfoDociVarko.ID, id) ? id : -1;
  FStatutNivo = InfoDociVarko.StatutNivo;
  FEtatOCR = InfoDociVarko.EtatOCR;
  FNivoErreur = InfoDociVarko.ErreurNivo;
  FNivoErreurLib = InfoDociVarko.ErreurNivoLib;
  FCommentaire = InfoDociVarko.Commentaire;
  FNom = InfoDociVarko.NomFichier;
  const size_t sep = FNom.find_last_of("/\\");
  const size_t point = FNom.rfind('.');
  // Same rule as for JSON names, except that odd characters don't raise and the result is cut to 5
  // characters: "lot.archive" gives "ARCHI".
  FExtension = point == std::string::npos || (sep != std::string::npos && point < sep)
                   ? std::string()
                   : UpperCase(FNom.substr(point + 1)).substr(0, 5);
  FReserve = InfoDociVarko.Reserve;
  FFacturX = InfoDociVarko.FacturX;
  FPrisEnCompte = InfoDociVarko.PrisEnCompte;
  FPrisEnComptePar = InfoDociVarko.PrisEnComptePar;
  if (FTypeDocument) FTypeDocument->ChargerParRecordDLLCom(InfoDociVarko.TypeIVarko);
  else FTypeDocument = std::make_unique<TTypeDocument>(InfoDociVarko.TypeIVarko);
}

void TListeDocument::LoadFromJSon(const std::string& Json) {
  // Read whole first, as the type list: a load that fails leaves the list as it was.
  std::vector<std::unique_ptr<TDocument>> lus;
  for (const json& e : ListeObjetsIVarko(Json)) lus.push_back(std::make_unique<TDocument>(e));
  // The previous documents are destroyed here, so pointers obtained earlier from Items() or from
  // the cache no longer hold after a reload.
  FItems = std::move(lus);
  CalculerAuMoinsUnCommentaire();
}

// Replaces the content as the JSON load does, but empties the list first and then adds the records
// one at a time.
void TListeDocument::ChargerParRecordDLLCom(const TArrayOfInfoDociVarko& ListeInfoDociVarko) {
  Clear();
  for (const TypeInfoDociVarko& d : ListeInfoDociVarko) Add(std::make_unique<TDocument>(d));
}

// Linear search that returns the first match, or -1. Documents whose identifier couldn't be read
// all carry the ID -1, so a search for -1 finds the first of them.
int TListeDocument::IndexOfDocument(int64_t ID) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i]->ID() == ID) return static_cast<int>(i);
  return -1;
}

// Returns the index the document had, or -1 if it was not there. The comment flag is worked out
// again after the removal, since the document removed may have been the only one that raised it.
int TListeDocument::SupprimerDocument(int64_t ID) {
  const int i = IndexOfDocument(ID);
  if (i >= 0) Delete(i);
  CalculerAuMoinsUnCommentaire();
  return i;
}

// Only a comment on a document that is not reserved counts. The flag starts from false each time,
// so it can also go down.
void TListeDocument::CalculerAuMoinsUnCommentaire() {
  FAuMoinsUnCommentaire = false;
  for (const auto& d : FItems)
    if (!d->Commentaire().empty() && !d->Reserve()) FAuMoinsUnCommentaire = true;
}

// ---- Cache ----

TDocument* TCacheListeDocument::Document(int64_t ID) const {
  // The document still belongs to the list: the pointer must not be freed, and it lasts until that
  // document is removed or the list reloaded. Null when the ID is unknown.
  const int i = FListeDocument.IndexOfDocument(ID);
  return i < 0 ? nullptr : FListeDocument.Items(i);
}

// Returns true only when the reservation really changed; an unknown ID and a document already in
// the wanted state both give false. A status other than tsdReserve counts as not reserved.
bool TCacheListeDocument::ChangerStatutDocument(TListeDocument& Liste, int64_t ID, TStatutDocument Statut) {
  const int i = Liste.IndexOfDocument(ID);
  if (i < 0) return false;
  TDocument* d = Liste.Items(i);
  const bool voulu = Statut == tsdReserve;
  if (d->Reserve() == voulu) return false;
  d->SetReserve(voulu);
  return true;
}

// Applies the same rule to the cache's own list; the other overload serves a list supplied by the
// caller.
bool TCacheListeDocument::ChangerStatutDocument(int64_t ID, TStatutDocument Statut) {
  return ChangerStatutDocument(FListeDocument, ID, Statut);
}

}  // namespace kel
