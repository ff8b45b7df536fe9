#include "server/BackendAnswer.h"

#include "server/ServerSettings.h"

namespace inkvale {

bool BackendAnswer::succeeded(const HttpResponse& response, Rule rule) {
    if (!response.arrived()) {
        return false;
    }
    switch (rule) {
        case Rule::BelowHttpError:
            return response.status > 0 && response.status < 400;
        case Rule::ExactlyHttpOk:
            return response.status == ServerSettings::HTTP_OK;
    }
    return false;
}

std::string BackendAnswer::logLine(const HttpResponse& response) {
    return "status = " + std::to_string(response.status) +
           ", message = " + (response.arrived() ? response.body : response.transportError);
}

}  // namespace inkvale
