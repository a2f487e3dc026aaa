/*
 * Writes the JSON bodies sent to the accounting service and reads its JSON answers back into
 * result structures; it holds no state between calls. On the way out, texts to protect pass
 * through Chiffrer, which the database's Fiddler flag turns into a plain copy, and are then
 * written either by the Ajouter helpers or through an ordered tree, so that keys keep the order
 * given here. On the way in, bare numbers go through LireNombre and objects through Lire, Membre
 * and the typed readers. Select answers first try the direct reader TLecteurSelect and fall back
 * to the tree when it gives up.
 */
#include "data/remote/json/KELServiceComptabiliteJSON.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <string_view>
#include <vector>

#include "data/TKELDALException.h"
#include "foundation/Conversions.h"
#include "foundation/KELCryptage.h"

namespace kel::json_service {

namespace {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

// With clair set, crypter is not called at all and the text goes out unchanged.
std::string Chiffrer(const std::string& texte, bool clair, const TCrypter& crypter) {
  return clair ? texte : crypter(texte);
}

// The forms sent with every statement and read back with every answer (request objects, blocks, Select
// answers) are written straight into their text, byte for byte as the JSON library writes them: building the
// library's tree and writing it out cost more than the statement's encryption. A text holding any byte past
// ASCII is still written by the library, which checks its UTF-8 and refuses it the same way.
void AjouterTexte(std::string& sortie, const std::string& texte) {
  // Through plain pointers, the runs between two escapes appended whole: the unoptimised builds of the tests
  // pay a call for each character otherwise.
  const char* const debut = texte.data();
  const char* const fin = debut + texte.size();
  for (const char* c = debut; c != fin; ++c) {
    // The cast matters where char is signed: a byte past 127 would compare as negative and be
    // missed. The scan ends before anything is appended, so when the library throws on bad UTF-8,
    // sortie is still as the caller left it.
    if (static_cast<unsigned char>(*c) >= 0x80) {
      sortie += json(texte).dump();
      return;
    }
  }
  sortie += '"';
  const char* suite = debut;
  for (const char* c = debut; c != fin; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    // An ordinary character just lengthens the run that starts at suite; it is copied in one piece
    // at the next escape or at the end.
    if (u >= 0x20 && u != '"' && u != '\\') continue;
    sortie.append(suite, static_cast<size_t>(c - suite));
    suite = c + 1;
    switch (u) {
      case '"': sortie += "\\\""; break;
      case '\\': sortie += "\\\\"; break;
      case '\b': sortie += "\\b"; break;
      case '\f': sortie += "\\f"; break;
      case '\n': sortie += "\\n"; break;
      case '\r': sortie += "\\r"; break;
      case '\t': sortie += "\\t"; break;
      default: {
        static constexpr char hexa[] = "0123456789abcdef";
        const char code[] = {'\\', 'u', '0', '0', hexa[u >> 4], hexa[u & 0xF]};
        sortie.append(code, sizeof code);
      }
    }
  }
  sortie.append(suite, static_cast<size_t>(fin - suite));
  sortie += '"';
}

// "<cle>":<texte> after a "," unless it opens the object.
void AjouterMembre(std::string& sortie, const char* cle, const std::string& texte) {
  // Needs the opening brace already written, as back() on an empty string is undefined. A value
  // cannot be mistaken for the opening, since a text ends with its quote and a boolean with a
  // letter. The key is written without escaping, so it must be a plain literal.
  if (sortie.back() != '{') sortie += ',';
  sortie.append("\"").append(cle).append("\":");
  AjouterTexte(sortie, texte);
}

void AjouterMembre(std::string& sortie, const char* cle, bool valeur) {
  if (sortie.back() != '{') sortie += ',';
  sortie.append("\"").append(cle).append(valeur ? "\":true" : "\":false");
}

void AjouterTextes(std::string& sortie, const std::vector<std::string>& textes) {
  sortie += '[';
  for (size_t i = 0; i < textes.size(); ++i) {
    if (i > 0) sortie += ',';
    AjouterTexte(sortie, textes[i]);
  }
  sortie += ']';
}

std::string TexteReponse(const std::string& r) {
  std::string t = Trim(r);
  // A service may answer its integers as a JSON string.
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = Trim(t.substr(1, t.size() - 2));
  return t;
}

// Reads a whole number or gives 0: empty text, trailing characters ("12a"), a leading "+", a value
// too large for T and a minus sign for an unsigned T all end as 0. Callers cannot tell these from
// a real 0.
template <typename T> T LireNombre(const std::string& reponse) {
  const std::string t = TexteReponse(reponse);
  T v{};
  const char* fin = t.data() + t.size();
  auto [p, ec] = std::from_chars(t.data(), fin, v);
  if (ec != std::errc() || p != fin) return T{};
  return v;
}

json Lire(const std::string& reponse) {
  // With exceptions turned off, a syntax error comes back as a discarded value, so bad JSON and
  // JSON that is not an object raise the same TKELDALException.
  json j = json::parse(reponse, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw TKELDALException("Impossible de lire les données du serveur !");
  return j;
}

// Member of an object, the key compared without regard to case; null when absent.
const json* Membre(const json& objet, const std::string& cle, bool sansCasse) {
  if (!objet.is_object()) return nullptr;
  if (!sansCasse) {
    auto it = objet.find(cle);
    return it == objet.end() ? nullptr : &*it;
  }
  const std::string c = UpperCase(cle);
  // A linear search, as the tree is sorted by exact key. When two keys differ only by case, the
  // first in that order wins: "C" comes before "c".
  for (auto it = objet.begin(); it != objet.end(); ++it)
    if (UpperCase(it.key()) == c) return &*it;
  return nullptr;
}

// Absent and null both give an empty text; any other value that is not a string gives its JSON
// form, so the number 12 becomes "12".
std::string Texte(const json* v) {
  if (!v || v->is_null()) return std::string();
  return v->is_string() ? v->get<std::string>() : v->dump();
}

// Accepts an integer or a string holding one ("42" gives 42). A number with a decimal part or
// exponent, such as 3.0, gives 0, like an absent member.
int64_t Entier(const json* v) {
  if (!v) return 0;
  if (v->is_number_integer()) return v->get<int64_t>();
  if (v->is_string()) return LireNombre<int64_t>(v->get<std::string>());
  return 0;
}

// Strict: the number 1 or the string "true" reads as false.
bool Booleen(const json* v) { return v && v->is_boolean() && v->get<bool>(); }

// A null element becomes an empty text instead of being skipped, so values keep their position
// against the column names. Anything but an array gives an empty list.
std::vector<std::string> Textes(const json* v) {
  std::vector<std::string> r;
  if (v && v->is_array())
    for (const json& e : *v) r.push_back(Texte(&e));
  return r;
}

// The Select answer in the form the service writes it (keys "C", "V" and, when asked, "P" in that order, each
// once; texts or null in the lists; "Sz" a small integer; "Rq" a boolean), read straight into the result: the
// library's tree held a node and a copy of every value of every row, and the answers carry whole tables.
// Whatever this reader does not know (another key, a number in a list, an escape past ASCII, a byte that is
// not UTF-8, ...) makes it give up, and the answer is read through the library's tree as before, with the
// same result or the same error.
class TLecteurSelect {
public:
  // Keeps pointers into Texte without copying it, so the text must outlive the reader. The
  // position only moves forward: one reader serves one attempt.
  explicit TLecteurSelect(const std::string& Texte) : FPos(Texte.data()), FFin(Texte.data() + Texte.size()) {}

  // On false, r may already hold columns and rows read before the obstacle; the caller must drop
  // it, not complete it.
  bool Lire(TResultatSelect& r) {
    if (!Car('{') || !Cle("C") || !Textes(r.Champ) || !Car(',') || !Cle("V") || !Car('[')) return false;
    if (!Car(']')) {
      do {
        // The row is created before it is read so that its texts are built in place, without a
        // temporary list to move.
        r.ListeValeurs.emplace_back();
        if (!Textes(r.ListeValeurs.back().Valeurs)) return false;
      } while (Car(','));
      if (!Car(']')) return false;
    }
    if (Car(',')) {
      if (!Cle("P") || !Car('[')) return false;
      if (!Car(']')) {
        do {
          TProprietesChamp& c = r.Proprietes.emplace_back();
          if (!Car('{') || !Cle("Dt") || !Texte(c.DataType) || !Car(',') || !Cle("Dl") || !Texte(c.DisplayLabel) ||
              !Car(',') || !Cle("Fn") || !Texte(c.FieldName) || !Car(',') || !Cle("Sz") || !Entier(c.Size) ||
              !Car(',') || !Cle("Rq") || !Booleen(c.Required) || !Car('}'))
            return false;
        } while (Car(','));
        if (!Car(']')) return false;
      }
    }
    if (!Car('}')) return false;
    // Only blanks may follow the closing brace; anything else sends the answer to the library,
    // which decides whether it is an error.
    Blancs();
    return FPos == FFin;
  }

private:
  void Blancs() {
    while (FPos != FFin && (*FPos == ' ' || *FPos == '\t' || *FPos == '\n' || *FPos == '\r')) ++FPos;
  }
  // The next character after the blanks, taken when it is c.
  bool Car(char c) {
    Blancs();
    if (FPos == FFin || *FPos != c) return false;
    ++FPos;
    return true;
  }
  // Does not look at what follows the word: "nullx" passes here, then fails on the comma or
  // bracket expected next.
  bool Mot(std::string_view m) {
    Blancs();
    if (static_cast<size_t>(FFin - FPos) < m.size() || std::string_view(FPos, m.size()) != m) return false;
    FPos += m.size();
    return true;
  }
  // "<nom>": with its colon.
  bool Cle(std::string_view nom) {
    // The name is compared after its escapes are resolved and with exact case, so a "c" key makes
    // the reader give up and is found by the tree's search without case.
    std::string t;
    return Car('"') && TexteOuvert(t) && t == nom && Car(':');
  }
  // A text or null (an empty text).
  bool Texte(std::string& t) {
    // Leaves t untouched, which means empty only because callers pass a string just created.
    if (Mot("null")) return true;
    return Car('"') && TexteOuvert(t);
  }
  // Passes one character of two to four bytes in well-formed UTF-8 (the shortest form, no surrogate, at most
  // U+10FFFF), the bytes the library accepts in a text.
  bool CaractereUtf8() {
    // Called on a byte of 0x80 or more. First bytes 0x80 to 0xC1 and past 0xF4 start no valid
    // character. The narrowed second byte excludes the rest: E0 80 80 is refused for 80 < A0 (a
    // longer form than needed), ED A0 80 for A0 > 9F (a surrogate).
    const unsigned char c = static_cast<unsigned char>(*FPos);
    int suite = 0;
    unsigned char min = 0x80, max = 0xBF;  // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) suite = 1;
    else if (c >= 0xE0 && c <= 0xEF) {
      suite = 2;
      if (c == 0xE0) min = 0xA0;
      if (c == 0xED) max = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      suite = 3;
      if (c == 0xF0) min = 0x90;
      if (c == 0xF4) max = 0x8F;
    } else {
      return false;
    }
    // Must come before the loop, which reads up to FPos[suite]: a character cut off by the end of
    // the answer is refused here.
    if (FFin - FPos < suite + 1) return false;
    for (int i = 1; i <= suite; ++i) {
      const unsigned char o = static_cast<unsigned char>(FPos[i]);
      if (o < (i == 1 ? min : 0x80) || o > (i == 1 ? max : 0xBF)) return false;
    }
    FPos += suite + 1;
    return true;
  }
  // A text, its opening quote read: its bytes in well-formed UTF-8, its escapes those of an ASCII character.
  bool TexteOuvert(std::string& t) {
    // Start of the run not yet copied. Bytes are added to t in one piece at an escape or at the
    // closing quote; a text without escapes costs a single append.
    const char* suite = FPos;
    while (FPos != FFin) {
      const unsigned char c = static_cast<unsigned char>(*FPos);
      if (c == '"') {
        t.append(suite, FPos);
        ++FPos;
        return true;
      }
      // JSON allows control characters in a text only as escapes, so a raw line break ends the
      // direct reading.
      if (c < 0x20) return false;
      if (c >= 0x80) {
        if (!CaractereUtf8()) return false;
        continue;
      }
      if (c != '\\') {
        ++FPos;
        continue;
      }
      t.append(suite, FPos);
      if (++FPos == FFin) return false;
      const char lettre = *FPos++;
      if (const char e = CaractereEchappe(lettre)) {
        t += e;
      } else {
        unsigned code = 0;
        if (lettre != 'u' || FFin - FPos < 4) return false;
        const auto [p, ec] = std::from_chars(FPos, FPos + 4, code, 16);
        if (ec != std::errc() || p != FPos + 4 || code >= 0x80) return false;
        FPos += 4;
        t += static_cast<char>(code);
      }
      suite = FPos;
    }
    return false;
  }
  // [text or null, ...]
  bool Textes(std::vector<std::string>& v) {
    if (!Car('[')) return false;
    if (Car(']')) return true;
    do {
      // After a comma an element is required, so "[null,]" fails here as it does in the library.
      if (!Texte(v.emplace_back())) return false;
    } while (Car(','));
    return Car(']');
  }
  // An integer of at most nine digits, no leading zero.
  bool Entier(int32_t& n) {
    Blancs();
    const char* debut = FPos;
    if (FPos != FFin && *FPos == '-') ++FPos;
    const char* chiffres = FPos;
    while (FPos != FFin && *FPos >= '0' && *FPos <= '9') ++FPos;
    const ptrdiff_t longueur = FPos - chiffres;
    // Nine digits reach 999999999 at most, below the int32_t limit, so the conversion cannot
    // overflow. Longer numbers are left to the tree.
    if (longueur == 0 || longueur > 9 || (*chiffres == '0' && longueur > 1)) return false;
    // The digits were only the start of a number such as 1.5 or 1e3, which the tree path must
    // interpret.
    if (FPos != FFin && (*FPos == '.' || *FPos == 'e' || *FPos == 'E')) return false;
    return std::from_chars(debut, FPos, n).ec == std::errc();
  }
  bool Booleen(bool& b) {
    if (Mot("true")) {
      b = true;
      return true;
    }
    if (!Mot("false")) return false;
    b = false;
    return true;
  }

  const char* FPos;
  const char* const FFin;
};

}  // namespace

// DbDejaChiffre says that NomBDD already holds the form to send: encrypting it again would change
// it. The members written depend on the request: "Cai" appears only when an auto-increment field
// is named, and "Fiddler" only in clear mode.
std::string ObjetRequete(const TRequeteBdd& Requete, bool Ric, const TCrypter& Crypter, bool DbDejaChiffre) {
  const bool clair = Requete.Bdd.Fiddler;
  const std::string rq = Chiffrer(Requete.Requete, clair, Crypter);
  std::string o;
  // The statement is usually the long part; 128 more bytes leave room for keys and short values,
  // to limit reallocations. Longer content simply makes the string grow.
  o.reserve(rq.size() + 128);
  o += '{';
  AjouterMembre(o, "Db", DbDejaChiffre ? Requete.Bdd.NomBDD : Chiffrer(Requete.Bdd.NomBDD, clair, Crypter));
  AjouterMembre(o, "Dbr", Requete.Bdd.EstRenommee);
  AjouterMembre(o, "Rq", rq);
  AjouterMembre(o, "Ric", Ric);
  AjouterMembre(o, "Tb", Chiffrer(Requete.Table, clair, Crypter));
  if (!Requete.ChampAutoInc.empty()) AjouterMembre(o, "Cai", Requete.ChampAutoInc);
  if (clair) AjouterMembre(o, "Fiddler", true);
  o += '}';
  return o;
}

std::string NomOrdre(TTypeOrdre Ordre) {
  switch (Ordre) {
    case TTypeOrdre::ORDRE_UPDATE: return "Update";
    case TTypeOrdre::ORDRE_DELETE: return "Delete";
    case TTypeOrdre::ORDRE_INSERT: return "Insert";
    case TTypeOrdre::ORDRE_REQUETE: return "Requete";
    default: return std::string();
  }
}

// An empty list gives "[]". Order of the list is kept.
std::string CorpsBloc(const TListeBlocDeTransaction& Liste, const TCrypter& Crypter) {
  std::string a = "[";
  for (const TBlocDeTransaction& b : Liste.ListeBlocTransac) {
    // Size 1 means that only the opening bracket is there, so the first block takes no comma.
    if (a.size() > 1) a += ',';
    a += '{';
    AjouterMembre(a, "Od", NomOrdre(b.Ordre));
    // "Rq" carries the request object as a text, not as a nested object: its quotes are escaped
    // again, {"Db": becoming "{\"Db\":. A reader has to parse it a second time.
    AjouterMembre(a, "Rq", ObjetRequete(b.Requete, false, Crypter));
    a += '}';
  }
  a += ']';
  return a;
}

// Unlike ObjetRequete, "Fiddler" is written here in both modes, true or false.
std::string CorpsExist(const TBase& Base, const TCrypter& Crypter) {
  ojson o;
  o["Db"] = Chiffrer(Base.NomBDD, Base.Fiddler, Crypter);
  o["Dbr"] = Base.EstRenommee;
  o["Fiddler"] = Base.Fiddler;
  return o.dump();
}

std::string CorpsOuvrirConnexion(const TOuvertureConnexion& Ouverture, const TCrypter& Crypter) {
  const bool clair = Ouverture.Bdd.Fiddler;
  ojson o;
  o["Db"] = Chiffrer(Ouverture.Bdd.NomBDD, clair, Crypter);
  o["Dbf"] = Chiffrer(Ouverture.NomBDDReference, clair, Crypter);
  o["Erc"] = Ouverture.EnregistrerRequetesCache;
  o["Dbr"] = Ouverture.Bdd.EstRenommee;
  o["Fiddler"] = clair;
  return o.dump();
}

// DbConnexion goes out exactly as received, in "Db" of both objects; it does not pass through
// Crypter here, so the caller must supply it in its final form.
std::string CorpsSynchroFermeture(const TFermetureDossier& Fermeture, const std::string& DbConnexion,
                                  const TCrypter& Crypter) {
  const bool clair = Fermeture.Bdd.Fiddler;
  const std::string& contenu = Fermeture.ContenuFichier.ContenuFichier;
  ojson cf;
  cf["Ds"] = "";
  cf["Db"] = DbConnexion;
  cf["Nm"] = Chiffrer(Fermeture.ContenuFichier.NomFichier, clair, Crypter);
  // Base64 lets any bytes travel in the JSON: dump() throws on a string that is not valid UTF-8,
  // which raw file content may well not be. The content does not go through Crypter.
  cf["Ct"] = CryptageAES::Base64_Encode(std::vector<uint8_t>(contenu.begin(), contenu.end()));
  cf["Fiddler"] = false;
  ojson o;
  o["Db"] = DbConnexion;
  o["Ds"] = Chiffrer(Fermeture.NomDossier, clair, Crypter);
  o["Cf"] = std::move(cf);
  o["Fs"] = Fermeture.FichiersSupprimes;
  o["Fiddler"] = clair;
  return o.dump();
}

std::string CorpsSynchroOuverture(const TOuvertureDossier& Ouverture, const std::string& DbConnexion,
                                  const TCrypter& Crypter) {
  const bool clair = Ouverture.Bdd.Fiddler;
  ojson infos = ojson::array();
  for (const TInfosFichiers& f : Ouverture.InfosFichiers) {
    int64_t taille = 0;
    const std::string t = Trim(f.Taille);
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), taille);
    // The size must be a whole integer once trimmed: " 2048 " is sent as the number 2048, while
    // "", "12 Ko" or a value past int64_t raises. One bad size stops the whole body, before
    // anything is returned.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size())
      throw TKELDALException("'" + f.Taille + "' n'est pas une valeur entière correcte");
    ojson i;
    i["Nm"] = Chiffrer(f.NomFichier, clair, Crypter);
    i["Hs"] = f.Hash;
    i["Tl"] = taille;
    infos.push_back(std::move(i));
  }
  ojson o;
  o["Db"] = DbConnexion;
  o["Ds"] = Chiffrer(Ouverture.NomDossier, clair, Crypter);
  o["If"] = std::move(infos);
  o["As"] = Chiffrer(Ouverture.ExtensionASynchroniser, clair, Crypter);
  o["Fiddler"] = clair;
  return o.dump();
}

// As in the other synchronisation bodies, DbConnexion is written as given and only the file name
// depends on the clear mode.
std::string CorpsSynchroRecuperation(const TContenuFichier& Fichier, const std::string& DbConnexion,
                                     const TCrypter& Crypter) {
  const bool clair = Fichier.Bdd.Fiddler;
  ojson o;
  o["Ds"] = "";
  o["Db"] = DbConnexion;
  o["Nm"] = Chiffrer(Fichier.NomFichier, clair, Crypter);
  o["Ct"] = "";
  o["Fiddler"] = clair;
  return o.dump();
}

// Shared with TLecteurSelect, which relies on '\0' for every letter not listed, 'u' included, to
// go on to the hexadecimal form.
char CaractereEchappe(char Lettre) {
  switch (Lettre) {
    case '"': return '"';
    case '\\': return '\\';
    case '/': return '/';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return '\0';
  }
}

int32_t LireEntier(const std::string& Reponse) { return LireNombre<int32_t>(Reponse); }
uint64_t LireEntierNonSigne(const std::string& Reponse) { return LireNombre<uint64_t>(Reponse); }
// True for 1 alone, bare or quoted; an unreadable answer counts as "does not exist" and raises
// nothing.
bool LireExiste(const std::string& Reponse) { return LireNombre<int32_t>(Reponse) == 1; }

TMoteur LireMoteur(const std::string& Reponse) {
  const json j = Lire(Reponse);
  TMoteur m;
  // The number is cast without checking that it names a TTypeMoteur value; an absent or unreadable
  // one gives the value 0.
  m.TypeMoteur = static_cast<TTypeMoteur>(Entier(Membre(j, "TypeMoteur", true)));
  m.NomTypeMoteur = Texte(Membre(j, "TypeMoteurStr", true));
  m.Message = Texte(Membre(j, "Msg", true));
  return m;
}

TResultatSelect LireSelect(const std::string& Reponse) {
  // A failed attempt leaves its half-filled result in direct, which goes out of scope with the if;
  // the tree path starts again from an empty r.
  if (TResultatSelect direct; TLecteurSelect(Reponse).Lire(direct)) return direct;
  const json j = Lire(Reponse);
  TResultatSelect r;
  r.Champ = Textes(Membre(j, "C", true));
  if (const json* v = Membre(j, "V", true); v && v->is_array()) {
    r.ListeValeurs.resize(v->size());
    // A row that is not an array stays in place as an empty row, so the number of rows matches the
    // answer.
    for (size_t i = 0; i < v->size(); ++i) r.ListeValeurs[i].Valeurs = Textes(&(*v)[i]);
  }
  if (const json* p = Membre(j, "P", true); p && p->is_array()) {
    r.Proprietes.resize(p->size());
    for (size_t i = 0; i < p->size(); ++i) {
      // An element that is not an object does not raise: Membre returns null for each key, giving
      // empty texts, size 0 and not required.
      const json& c = (*p)[i];
      TProprietesChamp& d = r.Proprietes[i];
      d.DataType = Texte(Membre(c, "Dt", true));
      d.DisplayLabel = Texte(Membre(c, "Dl", true));
      d.FieldName = Texte(Membre(c, "Fn", true));
      d.Size = static_cast<int32_t>(Entier(Membre(c, "Sz", true)));
      d.Required = Booleen(Membre(c, "Rq", true));
    }
  }
  return r;
}

// Keys are matched with exact case here, unlike in LireSelect; a missing list gives an empty one.
TResultatsSynchroOuvertureDossier LireSynchroOuverture(const std::string& Reponse) {
  const json j = Lire(Reponse);
  TResultatsSynchroOuvertureDossier r;
  r.FichiersNonTrouves = Textes(Membre(j, "Fnt", false));
  r.FichiersARecuperer = Textes(Membre(j, "Far", false));
  return r;
}

// Values are returned as they came: the content is neither decoded from Base64 nor decrypted here,
// and of Bdd only NomBDD is filled.
TContenuFichier LireContenuFichier(const std::string& Reponse) {
  const json j = Lire(Reponse);
  TContenuFichier f;
  f.NomDossier = Texte(Membre(j, "Ds", false));
  f.Bdd.NomBDD = Texte(Membre(j, "Db", false));
  f.NomFichier = Texte(Membre(j, "Nm", false));
  f.ContenuFichier = Texte(Membre(j, "Ct", false));
  return f;
}

std::string EcrireMoteur(const TMoteur& Moteur) {
  ojson o;
  o["TypeMoteur"] = static_cast<int>(Moteur.TypeMoteur);
  o["TypeMoteurStr"] = Moteur.NomTypeMoteur;
  o["Msg"] = Moteur.Message;
  return o.dump();
}

// Keys must keep this order: it is the only one TLecteurSelect reads directly, and any other would
// send each answer through the slower tree. One column and one row give {"C":["ID"],"V":[["1"]]}.
std::string EcrireSelect(const TResultatSelect& Resultat) {
  std::string o = "{\"C\":";
  AjouterTextes(o, Resultat.Champ);
  o += ",\"V\":[";
  for (size_t i = 0; i < Resultat.ListeValeurs.size(); ++i) {
    if (i > 0) o += ',';
    AjouterTextes(o, Resultat.ListeValeurs[i].Valeurs);
  }
  o += ']';
  // Without properties "P" is left out, not written as an empty list; both read back as no
  // properties.
  if (!Resultat.Proprietes.empty()) {
    o += ",\"P\":[";
    for (size_t i = 0; i < Resultat.Proprietes.size(); ++i) {
      const TProprietesChamp& c = Resultat.Proprietes[i];
      o += i > 0 ? ",{" : "{";
      AjouterMembre(o, "Dt", c.DataType);
      AjouterMembre(o, "Dl", c.DisplayLabel);
      AjouterMembre(o, "Fn", c.FieldName);
      // Writes its own comma, as "Sz" always follows "Fn"; AjouterMembre has no form for numbers.
      // The digit it ends with makes the next member add its comma.
      o.append(",\"Sz\":").append(std::to_string(c.Size));
      AjouterMembre(o, "Rq", c.Required);
      o += '}';
    }
    o += ']';
  }
  o += '}';
  return o;
}

// Both lists are written even when empty, under the exact keys LireSynchroOuverture looks up.
std::string EcrireSynchroOuverture(const TResultatsSynchroOuvertureDossier& Resultat) {
  ojson o;
  o["Fnt"] = Resultat.FichiersNonTrouves;
  o["Far"] = Resultat.FichiersARecuperer;
  return o.dump();
}

std::string EcrireContenuFichier(const TContenuFichier& Fichier) {
  ojson o;
  o["Ds"] = Fichier.NomDossier;
  o["Db"] = Fichier.Bdd.NomBDD;
  o["Nm"] = Fichier.NomFichier;
  // Written as it is, so it must already be text in valid UTF-8, such as Base64; dump() throws on
  // other bytes.
  o["Ct"] = Fichier.ContenuFichier;
  return o.dump();
}

}  // namespace kel::json_service
