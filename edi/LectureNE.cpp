#include "edi/LectureNE.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <system_error>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELNombres.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

const TNatureDeclaration NaturesDSN[] = {
    {"10", "", "Accusé d'enregistrement / Avis de rejet", tcrDSN},
    {"11", "", "Certificat de conformité / Bilan d'anomalies", tcrDSN},
    {"20", "", "Bilan d'identification des salariés", tcrDSN},
    {"21", "", "Contrôles inter-déclarations / signalement FCT/AT/RT", tcrDSN},
    {"22", "", "Contrôles A6M (arrêt de plus de 6 mois) sur DSN mensuelle", tcrDSN},
    {"23", "", "Contrôles temps partiel thérapeutique", tcrDSN},
    {"30", "CNAM ou MSA", "Accusé de réception", tcrAucun},
    {"31", "CNAM ou MSA", "CR métier AT/RT et bilan de traitement des AT du RA", tcrDSN},
    {"32", "CNAM", "Accusé de réception A6M", tcrAucun},
    {"33", "CNAM", "Compte-rendu métier A6M", tcrDSN},
    {"34", "CNAM", "Compte-rendu métier AT", tcrDSN},
    {"35", "CNAM", "Accusé de réception TPT CNAM", tcrAucun},
    {"36", "CNAM", "Compte-rendu métier TPT CNAM", tcrDSN},
    {"37", "MSA", "Accusé de réception TPT MSA", tcrAucun},
    {"38", "MSA", "Compte-rendu métier TPT MSA", tcrDSN},
    {"40", "France Travail", "Accusé de réception", tcrAucun},
    {"41", "France Travail", "AER ou compte-rendu métier", tcrDSN},
    {"42", "France Travail", "Compte-rendu métier CDDU-D", tcrDSN},
    {"43", "France Travail", "AERs CDDU-D", tcrPDF},
    {"44", "France Travail", "Compte-rendu métier FCTU", tcrPDFOuDSN},
    {"45", "France Travail", "Compte-rendu métier \"cinéma, spectacle, expatriés\"", tcrDSN},
    {"46", "France Travail", "AERs \"cinéma, spectacle, expatriés\"", tcrPDF},
    {"50", "OC", "CR de distribution", tcrAucun},
    {"51", "OC", "CR métier", tcrOC},
    {"60", "URSSAF", "Accusé de réception", tcrAucun},
    {"61", "URSSAF", "Compte-rendu métier - Données agrégées", tcrDSN},
    {"62", "URSSAF", "Compte-rendu métier - Données nominatives", tcrDSN},
    {"70", "AGIRC-ARRCO", "Accusé de réception", tcrAucun},
    {"71", "AGIRC-ARRCO", "Compte-rendu métier", tcrAA},
    {"72", "CAMIEG", "Accusé de réception", tcrAucun},
    {"73", "CAMIEG", "Compte-rendu métier", tcrDSN},
    {"74", "CNIEG", "Accusé de réception", tcrAucun},
    {"75", "CNIEG", "Compte-rendu métier", tcrDSN},
    {"76", "CRPCEN", "Accusé de réception", tcrAucun},
    {"77", "CRPCEN", "Compte-rendu métier", tcrDSN},
    {"78", "CPF", "Accusé de réception", tcrAucun},
    {"79", "CPF", "Compte-rendu métier", tcrDSN},
    {"80", "MSA", "Compte-rendu métier", tcrDSN},
    {"82", "IRCANTEC", "Accusé de réception", tcrAucun},
    {"83", "IRCANTEC", "Compte-rendu métier", tcrDSN},
    {"84", "CPRP SNCF", "Accusé de réception", tcrAucun},
    {"86", "CRPNPAC", "Accusé de réception", tcrAucun},
    {"87", "CRPNPAC", "Compte-rendu métier", tcrDSN},
    {"90", "OC / ACOSS", "Compte-rendu mandat à acquitter", tcrAucun},
    {"92", "DGFIP", "Accusé de réception", tcrAucun},
    {"93", "DGFIP", "CR métier DGFIP données agrégées", tcrDSN},
    {"94", "DGFIP", "CR métier DGFIP données nominatives (taux du PAS)", tcrDSN},
    {"95", "DGFIP", "CR métier DGFIP taux sur taux", tcrDSN},
    {"100", "RAFP", "Accusé de réception", tcrAucun},
    {"101", "RAFP", "Compte-rendu métier", tcrDSN},
    {"102", "FSPOEIE", "Accusé de réception", tcrAucun},
    {"104", "CNRACL", "Accusé de réception", tcrAucun},
    {"105", "CNRACL", "Compte-rendu métier", tcrDSN},
    {"106", "ENIM", "Accusé de réception", tcrAucun},
    {"107", "ENIM", "Compte-rendu métier", tcrDSN},
    {"110", "CNBF", "Accusé de réception", tcrAucun},
    {"111", "CNBF", "Compte-rendu métier", tcrDSN},
    {"114", "SI DSN", "Compte-rendu métier", tcrDSN},
    {"115", "CIBTP", "Accusé de réception", tcrAucun},
    {"116", "CIBTP", "Compte-rendu métier", tcrDSN},
    {"117", "ACOSS / MSA", "Compte-rendu métier BM taux contribution chômage", tcrDSN},
    {"118", "ACOSS / MSA", "Compte-rendu métier Effectifs", tcrNeores},
    {"119", "ACOSS", "Compte-rendu métier H+4 (immédiat)", tcrNeores},
    {"120", "ACOSS", "Compte-rendu métier J+5 (opposable)", tcrNeores},
    {"121", "", "Compte-rendu métier identité", tcrNeores},
    {"122", "CIBTP", "Accusé de réception", tcrAucun},
    {"123", "CIBTP", "Compte-rendu métier", tcrDSN},
    {"124", "ACOSS", "Compte-rendu métier de rappel", tcrNeores},
    {"125", "MSA", "Compte-rendu métier de rappel", tcrNeores},
    {"127", "CAVEC", "Compte-rendu métier flux financier", tcrDSN},
    {"130", "MSA", "Compte-rendu métier de résolution des annomalies", tcrNeores},
    {"132", "ACOSS", "Compte-rendu métier post substitution", tcrNeores},
    {"135", "France Travail", "Compte-rendu métier FCTU", tcrNeores},
    {"136", "MSA", "Compte-rendu métier J+5 post exigibilité", tcrNeores},
};

const TNatureDeclaration* Nature(const std::string& Cle) {
  for (const TNatureDeclaration& n : NaturesDSN)
    if (Cle == n.Cle) return &n;
  return nullptr;
}

}  // namespace

void TLectureNE::TLiberation::operator()(_xmlDoc* Document) const { xmlFreeDoc(Document); }

TLectureNE::TLectureNE(const std::string& Chemin, const std::string& NomClasse) {
  const std::string fonction = NomClasse + ".Create()";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(Chemin, ec))
    throw EKELException(fonction,
                        Format("Le chemin du fichier de compte rendu \"%s\" est incorrect !", Chemin.substr(0, 128)), 0);
  if (!ChargerXML(Chemin))
    throw EKELException(fonction, "Le fichier XML n'est pas lisible ou est mal formaté !", 0);
}

TLectureNE::~TLectureNE() = default;

bool TLectureNE::ChargerXML(const std::string& Chemin) {
  xmlDocPtr document =
      xmlReadFile(Chemin.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (document == nullptr) return false;
  FModeleXML.reset(document);
  // A return needs no DTD: one declared makes the document unreadable, its entities never resolved.
  if (document->intSubset != nullptr || document->extSubset != nullptr || xmlDocGetRootElement(document) == nullptr) {
    FModeleXML.reset();
    return false;
  }
  return true;
}

std::string TLectureNE::LireAttribut(const _xmlNode* Element, const std::string& Nom) {
  if (Element == nullptr) return std::string();
  xmlChar* valeur = xmlGetProp(Element, reinterpret_cast<const xmlChar*>(Nom.c_str()));
  if (valeur == nullptr) return std::string();
  std::string r(reinterpret_cast<const char*>(valeur));
  xmlFree(valeur);
  return r;
}

std::string TLectureNE::FormatterDateDSN(const std::string& DateStr) {
  if (DateStr.size() != 14) return std::string();
  int32_t parties[6];
  const size_t debuts[] = {0, 4, 6, 8, 10, 12}, longueurs[] = {4, 2, 2, 2, 2, 2};
  for (int i = 0; i < 6; ++i)
    if (!TryStrToInt(DateStr.substr(debuts[i], longueurs[i]), parties[i])) return std::string();
  TDateTime date = 0, heure = 0;
  if (!TryEncodeDate(parties[0], parties[1], parties[2], date) || !TryEncodeTime(parties[3], parties[4], parties[5], 0, heure))
    return std::string();
  return DateTimeToStr(date + heure);
}

TEtatEnvoiDeclaration TLectureNE::RecupererEtatEnvoi(const std::string& Cle) {
  const std::string cle = UpperCase(Cle);
  if (cle == "OK") return {"OK", "OK", clLime, TEnumEtatEnvoiDeclaration::Ok};
  if (cle == "KO") return {"KO", "KO", clRed, TEnumEtatEnvoiDeclaration::Ko};
  if (cle == "ANO") return {"ANO", "Anomalie", clYellow, TEnumEtatEnvoiDeclaration::Ano};
  return {"", "", clBtnFace, TEnumEtatEnvoiDeclaration::Inconnu};
}

std::string TLectureNE::RecupererLibelleNature(const std::string& Code) {
  const TNatureDeclaration* n = Nature(Code);
  return n ? n->Libelle : "Nature inconnue.";
}

std::string TLectureNE::RecupererLibOPSSelonNature(const std::string& Code) {
  const TNatureDeclaration* n = Nature(Code);
  return n ? n->LibOPS : "Nature inconnue";
}

TTypeCR TLectureNE::RecupererTypeCRNature(const std::string& Code) {
  const TNatureDeclaration* n = Nature(Code);
  return n ? n->TypeCR : tcrAucun;
}

const TNatureDeclaration* TLectureNE::Natures(size_t& Nombre) {
  Nombre = std::size(NaturesDSN);
  return NaturesDSN;
}

std::string TNoeudRetour::Serialize() const {
  const char* const ligne = "\r\n";
  return Format("Statut: %s%sID OPS : %s, ID DELEG : %s%sNature: %s%sURL : %s%s", FStatut, ligne, FIdOPS,
                FIdDelegataire, ligne, FNature, ligne, FUrl, ligne);
}

std::string TNoeudRetour::ToCsv() const {
  const std::string s = SeparateurListe;
  return FIdOPS + s + FIdDelegataire + s + FNature + s + FDatePublication + s + FDateProduction + s + FStatut + s + FUrl;
}

std::string& MessageDepotPortail() {
  static std::string message;
  return message;
}

}  // namespace kel
