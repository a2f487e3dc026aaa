/*
 * Escapes and decodes text by plain string replacement, and reads tags by searching for their
 * literal text, with no tree built and no state kept between calls. DecoderEntitesXML gives back
 * the text that RemplacerCaracteresReserves received. Tags are matched by their exact spelling, so
 * an opening tag that carries attributes is not found.
 */
#include "platformlink/U_OutilsXML.h"

#include "foundation/Conversions.h"

namespace kel {

std::string RemplacerCaracteresReserves(const std::string& Texte) {
  // The ampersand goes first: replaced later, it would escape the entities just written and turn
  // "<" into "&amp;lt;".
  std::string r = StringReplace(Texte, "&", "&amp;", rfReplaceAll);
  r = StringReplace(r, "\"", "&quot;", rfReplaceAll);
  r = StringReplace(r, "'", "&apos;", rfReplaceAll);
  r = StringReplace(r, "<", "&lt;", rfReplaceAll);
  r = StringReplace(r, ">", "&gt;", rfReplaceAll);
  return StringReplace(r, "\xE2\x82\xAC", "&#128;", rfReplaceAll);
}

std::string DecoderEntitesXML(const std::string& Texte) {
  // One pass, so that "&amp;lt;" gives back "&lt;" and not "<".
  static const struct {
    const char* Entite;
    const char* Caractere;
  } Entites[] = {{"&quot;", "\""}, {"&amp;", "&"}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"},
                 {"&#128;", "\xE2\x82\xAC"}};
  std::string r;
  r.reserve(Texte.size());
  for (size_t i = 0; i < Texte.size();) {
    bool trouve = false;
    if (Texte[i] == '&') {
      for (const auto& e : Entites) {
        const std::string entite = e.Entite;
        // Near the end, compare takes only the characters left, so a cut "&am" matches nothing and
        // is copied unchanged.
        if (Texte.compare(i, entite.size(), entite) == 0) {
          r += e.Caractere;
          i += entite.size();
          trouve = true;
          break;
        }
      }
    }
    if (!trouve) r += Texte[i++];
  }
  return r;
}

std::string LireBaliseXML(const std::string& Balise, const std::string& Texte) {
  // Other entities, such as "&amp;", stay encoded in the returned value.
  const std::string texte = StringReplace(StringReplace(Texte, "&lt;", "<", rfReplaceAll), "&gt;", ">", rfReplaceAll);
  const std::string ouvrante = "<" + Balise + ">";
  const size_t debut = texte.find(ouvrante);
  if (debut == std::string::npos) return {};
  const size_t valeur = debut + ouvrante.size();
  const size_t fin = texte.find('<', valeur);
  return fin == std::string::npos ? std::string() : texte.substr(valeur, fin - valeur);
}

bool BaliseXMLExiste(const std::string& Balise, const std::string& Texte) {
  if (Texte.find("<" + Balise + ">") != std::string::npos && Texte.find("</" + Balise + ">") != std::string::npos)
    return true;
  return Texte.find("<" + Balise + " />") != std::string::npos;
}

}  // namespace kel
